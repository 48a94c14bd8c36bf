#pragma once

#include "app/leaderboard/leaderboard_view.h"
#include "app/popups/popup_container.h"

namespace App {

/// The leaderboard screen, which no scene holds yet.
Template<LeaderboardView> LeaderboardScreen();

std::vector<PopupTemplate> MatchPopups();

}  // namespace App
