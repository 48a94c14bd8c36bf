#pragma once

namespace Velmor {

enum class Ease { Linear, InQuad, OutQuad, InCubic, OutCubic, InOutCubic, OutCirc, InBack, OutBack };

/// How far along the way an animation is at `time`, both from 0 to 1. The "back" easings overshoot.
float Eased(Ease ease, float time);

}  // namespace Velmor
