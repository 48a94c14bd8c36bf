#pragma once

namespace Velmor::Framework {

/// Stops game time while an advertisement covers the game.
class AdTimeScaleController {
public:
    /// Does nothing while time stands still already.
    static void Zero();

    /// Brings back the scale of the last `Zero`, however long ago that was.
    static void Restore();

private:
    static inline float _timeScale = 0;
};

}  // namespace Velmor::Framework
