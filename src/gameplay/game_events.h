#pragma once

#include "app/player/app.h"
#include "engine/scene/node.h"
#include "framework/events/event_dispatcher.h"
#include "gameplay/game_types.h"

namespace App {

class FigureView;

/// A panel interrupts the round, or has gone. The pause is one flag, not a count.
struct GamePausedEvent {
    bool IsPause = false;
};

/// A game-over cause was set or withdrawn.
struct GameStoppedEvent {
    bool IsStopped = false;
};

/// The round is over and its rewards, if any, are paid.
struct GameFinishedEvent {};

/// The player chose to finish the building on a game-over screen.
struct CompleteBuildingEvent {};

/// A block was placed, or a square or a floor completed. `Item` shows it in the building.
struct GameStatsUpdatedEvent {
    RewardSizeType SizeType = RewardSizeType::BLOCK;
    Handle<Node> Item;
};

struct FigureBeginDragEvent {
    App::FigureView* FigureView = nullptr;
};

/// The dragged copy is still there.
struct FigureEndDragEvent {
    App::FigureView* FigureView = nullptr;
};

struct FigureRotatedEvent {};

/// A booster is selected and waits for its cell or figure.
struct BoosterUsedEvent {
    App::BoosterType BoosterType = App::BoosterType::BLOCK;
};

/// A selected booster was applied or cancelled.
struct BoosterEffectEndedEvent {
    App::BoosterType BoosterType = App::BoosterType::BLOCK;
};

}  // namespace App
