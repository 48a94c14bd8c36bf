#include "support/game/careful_player.h"

#include <set>
#include <span>

#include "base/random.h"
#include "gameplay/skills/skill_view.h"

namespace App::Testing {
namespace {

constexpr Duration TIME_TO_READ = 3s;

/// More figures and more scaffolding help most. The engineer makes the building taller, so he comes last.
constexpr std::array FAVOURITES{SkillType::STOCKMAN, SkillType::TECHNICIAN, SkillType::DIRECTOR,
                                SkillType::SALESMAN, SkillType::MANAGER,    SkillType::ENGINEER};

bool IsOver() {
    return RoundPlayer::Building().Cause() != GameOverCause::NONE;
}

bool IsAsked() {
    return Game::Has("LevelUpPopupView") || Game::Has("EventPopupView");
}

using Shape = std::vector<Vec2>;
/// Column and row of each.
using Cells = std::set<std::pair<float, float>>;

Cells FreeCells() {
    Cells cells;
    const auto& building = RoundPlayer::Building();
    const int bottom = Floor::ROWS * (building.CurMinFloor() - 1);
    for (int i = bottom * Floor::COLUMNS;; ++i) {
        const Vec2 point(i % Floor::COLUMNS, i / Floor::COLUMNS);
        if (!building.IsInsideGrid(point)) return cells;
        if (building.GetCell(point)->Type() != CellType::BLOCK) cells.emplace(point.X, point.Y);
    }
}

/// What stays free; none if the shape does not fit there.
std::optional<Cells> Cover(Cells free, const Shape& shape, Vec2 anchor) {
    for (const Vec2 offset : shape) {
        if (!free.erase({anchor.X + offset.X, anchor.Y + offset.Y})) return std::nullopt;
    }
    return free;
}

/// Whether the shapes all find room, or some of them finish the building. Scaffolding is taken for granted.
bool WorksOut(const Cells& free, std::span<const Shape> shapes, bool mustFinish = false) {
    if (free.empty()) return true;
    std::size_t supply = 0;
    for (const Shape& shape : shapes) supply += shape.size();
    if (mustFinish && supply < free.size()) return false;
    if (shapes.empty()) return true;

    for (const auto& [x, y] : free) {
        const auto left = Cover(free, shapes.front(), {x, y});
        if (left && WorksOut(*left, shapes.subspan(1), mustFinish)) return true;
    }
    return WorksOut(free, shapes.subspan(1), true);
}

/// The tightest move that leaves a way for the rest of the stock. Small figures are kept for the holes, and the
/// work goes from the left, so that the last room is a corner and not a strip.
std::optional<RoundPlayer::Move> ChooseMove() {
    auto moves = RoundPlayer::LegalMoves();
    const auto merit = [](const RoundPlayer::Move& move) {
        return std::pair(move.Figure->Info().PointList.size(), RoundPlayer::Score(move) - move.Anchor.X / 2);
    };
    std::ranges::stable_sort(moves, std::greater(), merit);

    const Cells free = FreeCells();
    for (const auto& move : moves) {
        std::vector<Shape> rest;
        for (const auto& figure : RoundPlayer::Stock().FigureViews()) {
            if (figure != move.Figure) rest.push_back(figure->Info().PointList);
        }
        std::ranges::stable_sort(rest, std::greater(), &Shape::size);
        if (WorksOut(*Cover(free, move.Figure->Info().PointList, move.Anchor), rest)) return move;
    }
    return RoundPlayer::BestMove();
}

}  // namespace

CarefulPlayer::Round CarefulPlayer::PlayRound() {
    Round round;
    _player.StartRound();
    const Duration start = Clock::RealTime();
    while (IsAsked() || !IsOver()) {
        if (Clock::RealTime() - start > 20min) throw std::runtime_error("The round never ended");
        if (!IsAsked()) {
            MakeMove();
            ++round.Moves;
            continue;
        }
        _game.StepFor(TIME_TO_READ);
        if (Game::Has("EventPopupView")) {
            AnswerEvent();
            ++round.Events;
        } else {
            ChooseSkill();
            ++round.LevelUps;
        }
    }
    round.Ending = RoundPlayer::Building().Cause();
    round.Length = Clock::RealTime() - start;
    round.Floors = RoundPlayer::Building().CurMinFloor() - 1;
    ReturnToLobby();
    return round;
}

void CarefulPlayer::MakeMove() {
    // The drag, and the wait for the stock after it, make up the rest.
    _game.StepFor(FromSeconds(Random::Range(2.6f, 3.6f)));
    if (IsAsked() || IsOver()) return;
    if (const auto move = ChooseMove()) _player.Play(*move);
}

void CarefulPlayer::ChooseSkill() {
    auto cards = Game::Find("LevelUpPopupView").FindAllBelow<SkillView>();
    std::erase_if(cards, [](const SkillView* card) { return !card->IsRunning(); });
    const auto rank = [](const SkillView* card) { return std::ranges::find(FAVOURITES, card->Type); };
    _game.Tap(std::ranges::min(cards, {}, rank)->GetNode().ScreenRect().Center());
    _game.StepFor(500ms);
}

void CarefulPlayer::AnswerEvent() {
    _player.AnswerPopup();
    if (_game.StepUntil([] { return !Game::Has("EventPopupView"); }, 1s)) return;
    // With neither the time nor the means to pay, the advertisement is the only way on.
    _game.Press("EventPopupView/Card3");
    _game.WatchAd();
}

void CarefulPlayer::ReturnToLobby() {
    const auto pressOn = [this] {
        for (const char* path : {"Advertisement/Close", "BTN_COLLECT", "BTN_FINISH"}) {
            const Node* button = Game::TryFind(path);
            if (button && Game::CanPress(*button)) return _game.Tap(button->ScreenRect().Center());
        }
    };
    for (int presses = 0; Game::Has("Building") || Game::Has("Advertisement") || Game::Has("BTN_COLLECT"); ++presses) {
        if (presses == 30) throw std::runtime_error("The lobby never came");
        _game.StepFor(1s);
        pressOn();
        _game.StepFor(1s);
    }
}

}  // namespace App::Testing
