#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"

namespace Velmor {

/// A box the size of its node. Once a frame, after input and before `Update`, every moving collider is tested against
/// the still ones. The test is made on the screen, so the two may lie in different canvases.
class Collider : public Component {
public:
    enum class Kind { Still, Moving };

    explicit Collider(Kind kind = Kind::Still) : _kind(kind) {}

    /// Raised on the still collider, with the moving one. One that is disabled or destroyed leaves at once.
    Signal<Collider&> Entered;
    Signal<Collider&> Exited;
    /// The same in every frame in which the two overlap, so that a listener needs no `Update` of its own.
    Signal<Collider&> Touched;

    /// In the world.
    Rect Bounds() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    friend class Engine;

    static void UpdateTriggers();
    void Touch(std::vector<Handle<Collider>> touching);

    Kind _kind;
    std::vector<Handle<Collider>> _touching;
};

}  // namespace Velmor
