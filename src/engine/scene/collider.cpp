/*
 * Finds which still colliders each moving one overlaps and tells them. Enabling and disabling keep
 * the list of moving ones, while still ones are found by walking the scene.
 */
#include "engine/scene/collider.h"

#include "base/log.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/scenes.h"

namespace Velmor {
namespace {

std::vector<Handle<Collider>> moving;

}  // namespace

Rect Collider::Bounds() const {
    return GetNode().WorldRect();
}

void Collider::OnEnable() {
    if (_kind == Kind::Moving) moving.emplace_back(this);
}

void Collider::OnDisable() {
    std::erase(moving, this);
}

void Collider::UpdateTriggers() {
    static SceneWalk walk;
    // A copy, because a handler can enable or disable colliders and so change the list.
    for (const auto& body : std::vector(moving)) {
        if (!body || !body->IsRunning()) continue;
        const Rect box = body->GetNode().ScreenRect();
        std::vector<Handle<Collider>> touching;
        for (const PlacedNode& placed : walk.BackToFront(Scenes::World())) {
            if (!placed.ToScreen.Bounds(placed.LocalRect).Overlaps(box)) continue;
            Collider* other = placed.Target->GetComponent<Collider>();
            if (other && other->IsRunning() && other->_kind == Kind::Still) touching.emplace_back(other);
        }
        // Handlers run after the walk, as they may change the tree. Each can also destroy a
        // collider or stop the body, hence the new checks.
        for (const auto& other : touching) {
            if (other && body->IsRunning()) other->Touched.RaiseCatching(Log::Exception, *body);
        }
    }
}

}  // namespace Velmor
