#pragma once

#include "engine/ui/particles.h"
#include "scenes/kit/kit.h"

namespace App {

using Pose = std::function<void(Node& node, float time)>;

/// Plays `pose` when the widget first appears, and costs nothing afterwards.
Widget Entering(Widget widget, float seconds, Pose pose);

/// Springs up from `scale` when it first appears.
Widget Springing(Widget widget, float scale, float seconds);

/// Each time it is activated, it plays for `seconds` and hides again.
Widget Passing(Widget widget, float seconds, Pose pose = {});

/// Swells a little, over and over.
Widget Pulsing(Widget widget);

Widget Emitting(Particles::Settings settings);

/// With an `Outline` that is off until a view lights it.
Widget Highlightable(Widget graphic, float thickness);

/// Plays a sound once, when it is first seen.
Widget Sounding(Widget widget, void (*play)());

/// The sounds of the board, the figures and the boosters: a frame's most important one only.
Widget BoardSounds();

}  // namespace App
