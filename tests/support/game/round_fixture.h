#pragma once

#include <initializer_list>

#include <gmock/gmock.h>

#include "app/economy/tables.h"
#include "gameplay/boosters/booster_service.h"
#include "gameplay/skills/skill_service.h"
#include "support/game/round_player.h"

namespace App::Testing {

/// The whole game in the lobby, set up for rounds that hold no surprises: single blocks only, and neither level-ups nor
/// random events, until a test asks for them.
class RoundTest : public ::testing::Test {
protected:
    /// The bottom row last. '#' is a block, '+' scaffolding and '.' empty.
    using Board = std::vector<std::string>;

    static constexpr int START_MONEY = 1000;

    /// `config` goes into "remote_config.json".
    explicit RoundTest(std::string_view config = "{}");

    static BuildingLogicService& Building() { return RoundPlayer::Building(); }
    static StockView& Stock() { return RoundPlayer::Stock(); }
    static SkillService& Skills() { return Game::Service<SkillService>(); }
    static BoosterService& Boosters() { return Game::Service<BoosterService>(); }
    static FigureView& Figure(std::size_t index = 0) { return *Stock().FigureViews().at(index); }

    /// From the next round on, the stock draws only these figures.
    static void Supply(std::initializer_list<std::string_view> names);

    /// Makes a figure of the stock into another shape.
    static void Reshape(FigureView& figure, std::string_view name, int quarterTurns = 0);

    /// Puts blocks on the window's lowest rows, unpaid, and lets the scaffolding grow.
    static void Lay(const Board& board);
    static Board Read(int rows);

    static void RaiseSkill(SkillType skill, int level);
    static void RunOutOfAdvertisements();

    /// Drags the first figure of the stock so that its anchor lands on the cell.
    void Drop(Vec2 anchor) { player.Play({Figure(), anchor}); }

    /// Completes the lowest floor with one paid block, and waits for the camera.
    void CompleteFloor();

    void Leave();

    /// Takes the finished building's rewards, and any fame level's, and waits for the lobby.
    void Collect();

    Game game;
    RoundPlayer player{game};
};

}  // namespace App::Testing
