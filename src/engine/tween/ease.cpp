/*
 * Turns a share of time into a share of progress. The ease-in curves and the circular one have
 * formulas, and the other curves are mirrored or halved from the ease-in ones by calling back into
 * `Eased`.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace Velmor {
namespace {

float Out(Ease in, float time) {
    return 1 - Eased(in, 1 - time);
}

// With `InCubic`, 0.25 gives 0.125 / 2 = 0.0625 and 0.75 gives 0.5 + 0.875 / 2 = 0.9375.
float InOut(Ease in, float time) {
    return time < 0.5f ? Eased(in, time * 2) / 2 : 0.5f + Out(in, time * 2 - 1) / 2;
}

}  // namespace

float Eased(Ease ease, float time) {
    constexpr float OVERSHOOT = 1.70158f;
    if (time <= 0) return 0;
    if (time >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return time;
        case Ease::InQuad: return time * time;
        case Ease::OutQuad: return Out(Ease::InQuad, time);
        case Ease::InCubic: return time * time * time;
        case Ease::OutCubic: return Out(Ease::InCubic, time);
        case Ease::InOutCubic: return InOut(Ease::InCubic, time);
        case Ease::OutCirc: return std::sqrt(time * (2 - time));
        case Ease::InBack: return time * time * ((OVERSHOOT + 1) * time - OVERSHOOT);
        case Ease::OutBack: return Out(Ease::InBack, time);
    }
    return time;
}

}  // namespace Velmor
