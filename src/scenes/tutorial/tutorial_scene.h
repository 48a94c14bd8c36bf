#pragma once

#include "app/popups/popup_container.h"

namespace App {

/// The pages of the how-to-play popup, each with its picture and its text.
constexpr int HELP_PAGES = 5;

/// Adds the tutorial's overlay to a main scene that already holds the round and the lobby.
void BuildTutorial(Node& root, Container& container);

std::vector<PopupTemplate> TutorialPopups();

}  // namespace App
