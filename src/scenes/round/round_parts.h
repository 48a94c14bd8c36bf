#pragma once

// The pieces of the round's scene, and the measures that they share.

#include "gameplay/events/case_info.h"
#include "scenes/kit/kit.h"

namespace App {

class BuildingLogicView;
class CompletePopupView;
class EventPopupView;
class GameView;
class LevelUpPopupView;
class StockView;

/// A cell on the screen, and a unit of the building's world. At this ratio the camera, which leaves a fixed margin
/// beside the building, shows its pictures at their own size.
inline constexpr float CELL = 104;
inline constexpr float WORLD_UNIT = 128;

inline constexpr float STOCK_HEIGHT = 500;
/// The room for one figure in the stock.
inline constexpr Vec2 FIGURE_SLOT{276, 256};

/// `frame` is the part of the screen above the banner.
void BuildSite(Node& node, BuildingLogicView& view, Node& frame);
void BuildStock(Node& node, StockView& view);
void AddGameOverScreens(Node& frame, GameView& view);

void BuildLevelUpPopup(Node& root, LevelUpPopupView& view);
void BuildEventPopup(Node& root, EventPopupView& view);
void BuildCompletePopup(Node& root, CompletePopupView& view);

CaseInfoDatabase RandomEvents();
Sprite BoosterSprite(BoosterType type);

/// The cover of a card that cannot be chosen.
Widget LockCover();

}  // namespace App
