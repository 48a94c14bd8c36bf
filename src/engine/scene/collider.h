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

    /// Raised on the still collider, with the moving one, in every frame in which the two overlap.
    Signal<Collider&> Touched;

    /// In the world.
    Rect Bounds() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    friend class Engine;

    static void UpdateTriggers();

    Kind _kind;
};

}  // namespace Velmor
