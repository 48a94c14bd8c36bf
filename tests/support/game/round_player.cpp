/*
 * Plays rounds by choosing a placement and carrying it out with pointer events. LegalMoves lists
 * what fits, Score rates it, and Play drags the best figure over after scrolling it into reach.
 * Views move and vanish between frames, so positions are read just before they are used, and
 * WaitForStock lets the stock settle before the next choice. TakeTurn ties these together and is
 * meant to be called until it returns false.
 */
#include "support/game/round_player.h"

#include <stdexcept>

#include "base/format.h"

namespace App::Testing {
namespace {

constexpr int WIDTH = BuildingLogicService::FLOOR_WIDTH_IN_CELLS;

// A point outside the grid counts as taken, which is how walls and the ground earn contact in
// Score. The grid test must come first, as it guards the cell lookup.
bool IsFree(Vec2 point) {
    const auto& building = RoundPlayer::Building();
    return building.IsInsideGrid(point) && building.GetCell(point)->Type() != CellType::BLOCK;
}

/// Where the pointer must be for the carried figure to lie exactly over its cells.
Vec2 PointerPlace(const RoundPlayer::Move& move) {
    const Rect anchor = RoundPlayer::Building().GetCell(move.Anchor)->GetRect().ScreenRect();
    // Grows from the anchor's rectangle to the whole figure's by shifting that rectangle by each
    // offset. The pointer belongs at the bottom middle, less the distance at which a carried
    // figure hangs from it.
    Rect covered = anchor;
    for (const Vec2 offset : move.Figure->Info().PointList)
        covered = covered.Union(anchor.Moved(offset * anchor.Size()));
    return covered.At(Anchor::Bottom) - Vec2{0, FigureView::OFFSET_BOTTOM_Y * move.Figure->WorldUnit};
}

bool IsInRow(const FigureView& figure) {
    return figure.GetNode().Active() && !figure.GetNode().Hints().Ignore;
}

bool ShowsAdvertisement(const Node& card) {
    return std::ranges::any_of(card.FindAllBelow<Image>(),
                               [](const Image* image) { return image->GetSprite().Name() == "icons/video"; });
}

}  // namespace

std::vector<RoundPlayer::Move> RoundPlayer::LegalMoves() {
    std::vector<Move> moves;
    const int bottom = BuildingLogicService::FLOOR_HEIGHT_IN_CELLS * (Building().CurMinFloor() - 1);
    // One index runs through the cells row by row from the window's lowest row until it leaves the
    // grid: at a width of 9, 20 is column 2 of row 2.
    for (int i = bottom * WIDTH; Building().IsInsideGrid(Vec2(i % WIDTH, i / WIDTH)); ++i) {
        const Cell& cell = *Building().GetCell(Vec2(i % WIDTH, i / WIDTH));
        for (const auto& figure : Stock().FigureViews()) {
            if (Building().CheckIfFigureCanSet(cell, *figure)) moves.push_back({figure, cell.Point()});
        }
    }
    return moves;
}

float RoundPlayer::Score(const Move& move) {
    const auto& offsets = move.Figure->Info().PointList;
    float score = 0;
    for (const Vec2 offset : offsets) {
        // Dividing by the number of cells makes the total the figure's average height.
        score -= (move.Anchor + offset).Y / offsets.size();
        for (const Vec2 side : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}}) {
            if (std::ranges::find(offsets, offset + side) != offsets.end()) continue;
            // Only outer sides count: 1 for contact, -4 for a gap beneath, otherwise 0. A single
            // cell in the grid's bottom left corner scores 2; one in row 1 with nothing around it
            // scores -1 - 4 = -5.
            score += !IsFree(move.Anchor + offset + side) ? 1 : side.Y < 0 ? -4 : 0;
        }
    }
    return score;
}

std::optional<RoundPlayer::Move> RoundPlayer::BestMove() {
    const auto moves = LegalMoves();
    if (moves.empty()) return std::nullopt;
    // Among equal scores the first wins, which is the lowest row, then the leftmost cell.
    return std::ranges::max(moves, {}, Score);
}

void RoundPlayer::StartRound() {
    // One that has just been asked for opens a frame later.
    _game.Step(2);
    if (Game::Has("Advertisement")) _game.SkipAd();
    _game.Press("HomePage/MENU_PLAY");
    _game.WaitFor("Stock");
    WaitForStock();
}

void RoundPlayer::WaitForStock() {
    std::vector<Vec2> before;
    const auto liesStill = [&before] {
        std::vector<Vec2> now;
        for (const auto& figure : Stock().FigureViews()) now.push_back(figure->GetNode().ScreenPosition());
        const auto near = [](Vec2 a, Vec2 b) { return (a - b).Length() < 4; };
        // `exchange` stores this call's positions for the next one and hands back the last call's.
        // The first call compares with an empty list, so a stock with figures needs two calls at
        // least.
        return std::ranges::equal(std::exchange(before, now), now, near) && !Stock().IsFilling();
    };
    _game.Step();
    if (!_game.StepUntil(liesStill)) throw std::runtime_error("The stock never came to rest");
}

void RoundPlayer::Reveal(const FigureView& figure) {
    const auto& figures = Stock().FigureViews();
    // A popup that opens meanwhile takes the presses, so the tries are counted.
    for (std::size_t tries = figures.size(); tries > 0; --tries) {
        // Looked up afresh on each try, because the figure may have left the stock during the
        // wait.
        const auto place = std::ranges::find(figures, &figure, &Handle<FigureView>::Get);
        if (place == figures.end() || IsInRow(figure)) return;
        // A figure in the visible row that comes earlier in the list means the wanted one lies
        // further right.
        const bool onTheRight = std::any_of(figures.begin(), place, [](const auto& other) { return IsInRow(*other); });
        _game.Tap((onTheRight ? Stock().RightArrowButton : Stock().LeftArrowButton)->GetNode().ScreenPosition());
        WaitForStock();
    }
}

// Leaves the pointer down, so the caller must end the gesture, as Play does.
void RoundPlayer::Carry(const Move& move, Vec2 miss) {
    Reveal(*move.Figure);
    // At any frame the round may end, or the camera climb.
    const auto stands = [&move] { return move.Figure && Building().GetCell(move.Anchor); };
    if (stands()) _game.PointerDown(move.Figure->GetNode().ScreenPosition());
    if (stands()) _game.PointerMove(PointerPlace(move) + miss, 4);
    // Aims again, since the board may have moved during the first approach.
    if (stands()) _game.PointerMove(PointerPlace(move) + miss);
}

void RoundPlayer::Play(const Move& move) {
    Carry(move);
    _game.PointerUp();
    WaitForStock();
}

void RoundPlayer::TapFigure(const FigureView& figure) {
    Reveal(figure);
    _game.Tap(figure.GetNode().ScreenPosition());
}

void RoundPlayer::TapCell(Vec2 point) {
    _game.Tap(Building().GetCell(point)->GetRect().ScreenPosition());
}

bool RoundPlayer::AnswerPopup() {
    const char* popup = Game::Has("EventPopupView")     ? "EventPopupView"
                        : Game::Has("LevelUpPopupView") ? "LevelUpPopupView"
                                                        : nullptr;
    if (!popup) return false;
    _game.StepFor(300ms);
    for (int i = 1; i <= 3; ++i) {
        const Node* card = Game::TryFind(Format("{0}/Card{1}", popup, i));
        // Passes over cards that are missing, disabled or paid for by watching an advertisement.
        if (!card || !card->GetComponent<UIButton>()->Interactable() || ShowsAdvertisement(*card)) continue;
        _game.Tap(card->ScreenPosition());
        _game.StepFor(300ms);
        break;
    }
    // True even if no card could be pressed, so that the caller tries again on its next turn.
    return true;
}

bool RoundPlayer::TakeTurn() {
    if (AnswerPopup()) return true;
    if (Building().Cause() != GameOverCause::NONE) return false;
    const auto move = BestMove();
    // With nothing that fits, one frame passes, so the round can still change or end.
    move ? Play(*move) : _game.Step();
    return true;
}

}  // namespace App::Testing
