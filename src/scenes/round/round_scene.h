#pragma once

#include "app/popups/popup_container.h"

namespace App {

/// Adds the game screen and the building site to the main scene. Both are hidden until a round starts.
void BuildRound(Node& root, Container& container);

std::vector<PopupTemplate> RoundPopups();

}  // namespace App
