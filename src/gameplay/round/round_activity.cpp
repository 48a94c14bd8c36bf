/*
 * Mirrors the latest pause and stop events. Each overwrites its flag without counting, so one
 * resume undoes several pauses.
 */
#include "gameplay/round/round_activity.h"

namespace App {

RoundActivity::RoundActivity() {
    EventDispatcher::AddListener<GamePausedEvent>(this,
                                                  [this](const GamePausedEvent& event) { IsPaused = event.IsPause; });
    EventDispatcher::AddListener<GameStoppedEvent>(
        this, [this](const GameStoppedEvent& event) { IsStopped = event.IsStopped; });
}

}  // namespace App
