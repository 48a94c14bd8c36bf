#pragma once

#include <atomic>
#include <optional>
#include <random>

#include "support/game/online.h"
#include "support/game/round_player.h"

namespace Velmor::Testing {
class FlakyMediation;
}

namespace App::Testing {

/// Starts the game and plays all of it by pointer: sensible moves, mixed with every kind of mischief that a player, a
/// window, an advertiser or a server can get up to. It throws at the first sign that the game is unwell.
///
/// The seed decides whether it starts as a new player, how fast level-ups come, and whether there is a server. Without
/// a server, a run repeats.
class Monkey {
public:
    explicit Monkey(int seed);

    /// Until that many more rounds have been played and it is back in the lobby.
    void PlayRounds(int count);

private:
    struct Deed {
        const char* Name;
        int Weight;
        void (Monkey::*Do)();
    };

    // monkey.cpp: the sensible player, and the checks
    Game::Player Prepare(int seed);
    void DoSomething();
    void LeadOn();
    void LeadOnInLobby();
    void LeadOnInRound();
    void CheckHealth();
    void CheckAtRest();
    void CheckLobby();
    void CheckRound();
    void Require(bool holds, std::string_view otherwise);

    // monkey_mischief.cpp
    const Deed& PickMischief();
    void PressControl();
    void PressTwice();
    void PressTwoControls();
    void PressAnywhere();
    void DragAnywhere();
    void CutDragShort();
    void UseBooster();
    void PressBack();
    void TypeAndScroll();
    void Minimise();
    void SwitchFocus();
    void Resize();
    void Dawdle();
    void UpsetAdvertisements();
    void UpsetServer();

    /// From 0 up to but not including `count`. The monkey has dice of its own, and leaves the game's alone.
    int Roll(std::size_t count) { return static_cast<int>(_dice() % count); }
    bool OneIn(int count) { return Roll(count) == 0; }
    Vec2 Anywhere();

    /// The middle of something that would hear a press; anywhere, if nothing would.
    Vec2 AnyControl();

    std::mt19937_64 _dice;
    std::atomic<bool> _sawException = false;
    LogHook _exceptionWatch;
    FlakyMediation& _advertisements;
    std::optional<BackEnd> _backEnd;
    Game _game;
    RoundPlayer _player{_game};

    /// Of a hundred deeds, in this round.
    int _mischiefShare = 30;
    /// Presses still to be made about the lobby before this round.
    int _strolls = 0;
    std::optional<std::size_t> _nodesInLobby;
};

}  // namespace App::Testing
