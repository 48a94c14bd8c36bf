#pragma once

#include "framework/container/container.h"
#include "scenes/kit/kit.h"

namespace App {

/// Stretches `content` over the screen, less the strip that the banner takes while it shows.
Widget AboveBanner(Widget content, VelmorContainer::Container& container);

}  // namespace App
