/*
 * Prepares a game whose rounds are predictable, by writing its configuration before it starts and
 * editing its table rows afterwards. Tests then describe the window's lowest rows as text: Lay
 * turns such a board into blocks and Read turns the cells back into one. Both count rows from
 * WindowBottom, so a board keeps its meaning after the window has climbed.
 */
#include "support/game/round_fixture.h"

#include <nlohmann/json.hpp>

#include "backend/api/tables/dravo_table_blocks_weights_item.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "backend/api/tables/dravo_table_experience_item.h"
#include "platform/sdk/ad_mediation_sdk.h"
#include "platform/sdk/sdk.h"

namespace App::Testing {
namespace {

Game::Player Prepare(std::string_view config) {
    auto values = nlohmann::json::parse(config);
    // `emplace` leaves an existing key alone, so a test's own timeouts win over these.
    values.emplace("eventTimeoutMin", 100000);
    values.emplace("eventTimeoutMax", 100000);
    Game::Configure(values);
    return Game::Player::Returning;
}

int WindowBottom() {
    // Floors count from 1, so the first one starts at row 0.
    return BuildingLogicService::FLOOR_HEIGHT_IN_CELLS * (RoundPlayer::Building().CurMinFloor() - 1);
}

}  // namespace

// The comma operator finishes storing the money before Prepare runs, and both come before the game
// is constructed.
RoundTest::RoundTest(std::string_view config) : game((Game::Store("money", START_MONEY), Prepare(config))) {
    Supply({"single"});
    EditRows(Tables().Experience, [](auto& row) { row.exp += 1'000'000; });
    // A building taller than the window, so that the window moves up before the top floor, whatever the first city's
    // height in the packaged tables.
    EditRows(Tables().Cities, [](auto& row) { row.gameMaxFloors = std::max(row.gameMaxFloors, 4); });
}

void RoundTest::Supply(std::initializer_list<std::string_view> names) {
    EditRows(Tables().BlocksWeights, [names](auto& row) {
        // A figure that isn't named gets weight 0, and one named twice weighs double. Block ids
        // start at 1, list positions at 0.
        row.weight = std::ranges::count(names, Stock().Figures.Figures.at(row.blockID - 1).Name);
    });
}

void RoundTest::Reshape(FigureView& figure, std::string_view name, int quarterTurns) {
    const auto& figures = Stock().Figures.Figures;
    // An unknown name yields the list's size as its index, at which `at` throws.
    figure.Init(figures.at(std::ranges::find(figures, name, &FigureInfo::Name) - figures.begin()),
                *Stock().DragContainer, quarterTurns);
}

void RoundTest::Lay(const Board& board) {
    // Starts one above the top row, since the loop steps down before it uses `y`: three rows over
    // bottom 0 go to 2, 1 and 0.
    int y = WindowBottom() + std::ssize(board);
    for (const std::string& row : board) {
        --y;
        for (int x = 0; x < std::ssize(row); ++x) {
            if (row[x] == '#') Building().GetCell(Vec2(x, y))->SetType(CellType::BLOCK, false);
        }
    }
    // Comes after all the blocks, so that the scaffolding is worked out from the whole board.
    Building().SetArmature();
}

RoundTest::Board RoundTest::Read(int rows) {
    Board board;
    for (int y = WindowBottom() + rows - 1; y >= WindowBottom(); --y) {
        std::string& row = board.emplace_back();
        // The cell type's number picks the character, so this string must keep the order of
        // CellType.
        for (int x = 0; x < Floor::COLUMNS; ++x) row += ".#+"[static_cast<int>(Building().GetCell(Vec2(x, y))->Type())];
    }
    return board;
}

void RoundTest::RaiseSkill(SkillType skill, int level) {
    while (Skills().SkillLevel(skill) < level) Skills().IncreaseSkillLevel(skill);
}

void RoundTest::RunOutOfAdvertisements() {
    // One that nobody has initialised loads nothing.
    Sdk<IAdMediationSdk>::Set(IAdMediationSdk::CreateStandIn());
}

void RoundTest::CompleteFloor() {
    // Leaves a single gap in column 4 of the lowest row, which the drop below fills.
    Lay({"#########", "#########", "####.####"});
    Drop(Vec2(4, WindowBottom()));
    game.StepFor(1100ms);
}

void RoundTest::Leave() {
    game.Press("GameTop/Options");
    game.Press("OptionsPopupView/BTN_LOBBY");
}

void RoundTest::Collect() {
    game.WaitFor("CompletePopupView");
    game.Press("CompletePopupView/BTN_COLLECT");
    game.WaitUntilGone("CompletePopupView");
    // A fame level is not always reached, so a popup that fails to appear within 2 seconds is no
    // error.
    if (game.StepUntil([] { return Game::Has("FameUpPopupView"); }, 2s)) game.Press("FameUpPopupView/BTN_COLLECT");
    game.WaitUntilGone("Building");
    game.StepFor(1s);
}

}  // namespace App::Testing
