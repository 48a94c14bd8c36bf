#include "engine/scene/collider.h"

#include "base/log.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/scenes.h"

namespace Velmor {
namespace {

std::vector<Handle<Collider>> moving;

bool Has(const std::vector<Handle<Collider>>& colliders, const Handle<Collider>& collider) {
    return std::ranges::find(colliders, collider) != colliders.end();
}

}  // namespace

Rect Collider::Bounds() const {
    return GetNode().WorldRect();
}

void Collider::OnEnable() {
    if (_kind == Kind::Moving) moving.emplace_back(this);
}

void Collider::OnDisable() {
    if (_kind != Kind::Moving) return;
    std::erase(moving, this);
    Touch({});
}

void Collider::UpdateTriggers() {
    static SceneWalk walk;
    for (const auto& body : std::vector(moving)) {
        if (!body || !body->IsRunning()) continue;
        const Rect box = body->GetNode().ScreenRect();
        std::vector<Handle<Collider>> touching;
        for (const PlacedNode& placed : walk.BackToFront(Scenes::World())) {
            if (!placed.ToScreen.Bounds(placed.LocalRect).Overlaps(box)) continue;
            Collider* other = placed.Target->GetComponent<Collider>();
            if (other && other->IsRunning() && other->_kind == Kind::Still) touching.emplace_back(other);
        }
        body->Touch(std::move(touching));
    }
}

void Collider::Touch(std::vector<Handle<Collider>> touching) {
    const auto before = std::exchange(_touching, touching);
    for (const auto& other : before) {
        if (other && !Has(touching, other)) other->Exited.RaiseCatching(Log::Exception, *this);
    }
    for (const auto& other : touching) {
        if (other && IsRunning() && !Has(before, other)) other->Entered.RaiseCatching(Log::Exception, *this);
        if (other && IsRunning()) other->Touched.RaiseCatching(Log::Exception, *this);
    }
}

}  // namespace Velmor
