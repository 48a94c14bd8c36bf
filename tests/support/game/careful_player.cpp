#include "support/game/careful_player.h"

#include <map>
#include <set>
#include <span>

#include "app/economy/city_service.h"
#include "app/economy/tables.h"
#include "backend/api/tables/dravo_table_blocks_weights_item.h"
#include "base/random.h"
#include "gameplay/skills/skill_service.h"
#include "gameplay/skills/skill_view.h"

namespace App::Testing {
namespace {

constexpr Duration TIME_TO_READ = 3s;
/// A move takes this long on average, and never less than the first of these.
constexpr float FASTEST_MOVE = 3.25f;
constexpr float SLOWEST_MOVE = 4.25f;
/// What the pickup, the drag and the stock's settling take, unless the stock refills.
constexpr Duration DRAG = 300ms;

/// More figures and more scaffolding help most. The engineer makes the building taller, so he comes last.
constexpr std::array FAVOURITES{SkillType::STOCKMAN, SkillType::TECHNICIAN, SkillType::DIRECTOR,
                                SkillType::SALESMAN, SkillType::MANAGER,    SkillType::ENGINEER};

bool IsOver() {
    return RoundPlayer::Building().Cause() != GameOverCause::NONE;
}

bool IsAsked() {
    return Game::Has("LevelUpPopupView") || Game::Has("EventPopupView");
}

/// False for a popup that came as the round ended, under the ending's own.
bool CanAnswer() {
    for (const char* card : {"LevelUpPopupView/Card1", "EventPopupView/Card1"}) {
        if (const Node* node = Game::TryFind(card); node && Game::CanPress(*node)) return true;
    }
    return false;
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

/// Where scaffolding can be: on the window's bottom row and over blocks, as high as the technician lets it.
struct Ground {
    float Bottom = 0;
    int Height = 1;

    static Ground Now() {
        const int height = Game::Service<SkillService>().ArmatureHeightInCells();
        return {static_cast<float>(Floor::ROWS * (RoundPlayer::Building().CurMinFloor() - 1)),
                std::min(height, Floor::ROWS * BuildingLogicService::MAX_VISIBLE_FLOOR_COUNT)};
    }

    bool Holds(const Cells& free, std::pair<float, float> cell) const {
        for (int below = 1; below <= Height; ++below) {
            const float y = cell.second - below;
            if (y < Bottom || !free.contains({cell.first, y})) return true;
        }
        return false;
    }
};

/// What stays free; none if the shape does not fit there, or would not rest on scaffolding.
std::optional<Cells> Cover(const Cells& free, const Shape& shape, Vec2 anchor, const Ground& ground) {
    Cells left = free;
    bool rests = false;
    for (const Vec2 offset : shape) {
        const std::pair cell{anchor.X + offset.X, anchor.Y + offset.Y};
        if (!left.erase(cell)) return std::nullopt;
        rests = rests || ground.Holds(free, cell);
    }
    if (!rests) return std::nullopt;
    return left;
}

/// Whether the shapes all find room, or some of them finish the building.
bool WorksOut(const Cells& free, std::span<const Shape> shapes, const Ground& ground, bool mustFinish = false) {
    if (free.empty()) return true;
    std::size_t supply = 0;
    for (const Shape& shape : shapes) supply += shape.size();
    if (mustFinish && supply < free.size()) return false;
    if (shapes.empty()) return true;

    for (const auto& [x, y] : free) {
        const auto left = Cover(free, shapes.front(), {x, y}, ground);
        if (left && WorksOut(*left, shapes.subspan(1), ground, mustFinish)) return true;
    }
    return WorksOut(free, shapes.subspan(1), ground, true);
}

/// The city's figures in each of their turns, and how often each comes.
struct Supply {
    std::vector<std::pair<std::vector<Shape>, int>> Figures;
    int Total = 0;
};

const Supply& CitySupply() {
    static std::map<int, Supply> cities;
    const int city = Game::Service<CityService>().CurrentCity();
    if (const auto known = cities.find(city); known != cities.end()) return known->second;
    Supply& supply = cities[city];
    for (const auto& row : Tables().BlocksWeights) {
        if (row.cityID != city || row.weight <= 0) continue;
        std::vector<Shape> turns{RoundPlayer::Stock().Figures.Figures.at(row.blockID - 1).PointList};
        for (int turn = 1; turn < 4; ++turn) {
            Shape turned;
            for (const Vec2 point : turns.back()) turned.emplace_back(-point.Y, point.X);
            turns.push_back(turned);
        }
        supply.Figures.emplace_back(std::move(turns), row.weight);
        supply.Total += row.weight;
    }
    return supply;
}

/// In twentieths, the chance that the next figure of the supply, turned as it comes, finds room.
int Welcome(const Cells& free, const Ground& ground) {
    if (free.empty()) return 20;
    const Supply& supply = CitySupply();
    double welcome = 0;
    for (const auto& [turns, weight] : supply.Figures) {
        for (const Shape& turn : turns) {
            const bool fits = std::ranges::any_of(free, [&](const auto& cell) {
                return Cover(free, turn, {cell.first, cell.second}, ground).has_value();
            });
            welcome += fits ? weight / 4.0 : 0;
        }
    }
    return static_cast<int>(20 * welcome / supply.Total);
}

/// The biggest figure that leaves a way for the rest of the stock, in the tightest place. The last figure of the stock
/// leaves room for what the refill may bring. Small figures are kept for the holes, and the work goes from the left,
/// so that the last room is a corner and not a strip.
std::optional<RoundPlayer::Move> ChooseMove() {
    auto moves = RoundPlayer::LegalMoves();
    const auto tightness = [](const RoundPlayer::Move& move) { return RoundPlayer::Score(move) - move.Anchor.X / 2; };
    std::ranges::stable_sort(moves, std::greater(), [&](const RoundPlayer::Move& move) {
        return std::pair(move.Figure->Info().PointList.size(), tightness(move));
    });

    const Cells free = FreeCells();
    const Ground ground = Ground::Now();
    std::optional<RoundPlayer::Move> best;
    std::tuple<std::size_t, int, float> bestMerit{};
    for (const auto& move : moves) {
        const std::size_t size = move.Figure->Info().PointList.size();
        if (best && size < std::get<0>(bestMerit)) break;
        std::vector<Shape> rest;
        for (const auto& figure : RoundPlayer::Stock().FigureViews()) {
            if (figure != move.Figure) rest.push_back(figure->Info().PointList);
        }
        std::ranges::stable_sort(rest, std::greater(), &Shape::size);
        const auto left = Cover(free, move.Figure->Info().PointList, move.Anchor, ground);
        if (!left || !WorksOut(*left, rest, ground)) continue;
        const std::tuple merit{size, rest.empty() ? Welcome(*left, ground) : 0, tightness(move)};
        if (!best || merit > bestMerit) best = move, bestMerit = merit;
    }
    return best ? best : RoundPlayer::BestMove();
}

}  // namespace

CarefulPlayer::Round CarefulPlayer::PlayRound() {
    Round round;
    _player.StartRound();
    const Duration start = Clock::RealTime();
    while (IsAsked() || !IsOver()) {
        if (Clock::RealTime() - start > 20min) throw std::runtime_error("The round never ended");
        if (!IsAsked()) {
            const Duration before = Clock::RealTime();
            const bool moved = MakeMove();
            round.Moving += Clock::RealTime() - before;
            round.Moves += moved;
            continue;
        }
        _game.StepFor(TIME_TO_READ);
        if (IsOver() && !CanAnswer()) break;
        if (Game::Has("EventPopupView")) {
            round.Advertisements += AnswerEvent();
            ++round.Events;
        } else {
            ChooseSkill();
            ++round.LevelUps;
        }
    }
    round.Ending = RoundPlayer::Building().Cause();
    round.Length = Clock::RealTime() - start;
    round.Floors = RoundPlayer::Building().CurMinFloor() - 1;
    round.TimeLeft = RoundPlayer::Building().TimeRemaining();
    ReturnToLobby();
    return round;
}

bool CarefulPlayer::MakeMove() {
    const Duration start = Clock::RealTime();
    if (!_pace) _pace = FromSeconds(Random::Range(FASTEST_MOVE, SLOWEST_MOVE));
    // A popup interrupts the look at the board, which goes on where it stopped once the popup has gone.
    const bool interrupted = _game.StepUntil([] { return IsAsked() || IsOver(); }, *_pace - DRAG - _looked);
    _looked += Clock::RealTime() - start;
    if (interrupted) return false;
    const auto move = ChooseMove();
    if (!move) return false;
    _player.Play(*move);
    // A drag that went quicker leaves time to look at the board; a popup that comes meanwhile is read at once.
    const Duration rest = *_pace - _looked - (Clock::RealTime() - start);
    if (rest > 0s) std::ignore = _game.StepUntil([] { return IsAsked() || IsOver(); }, rest);
    _pace.reset();
    _looked = 0s;
    return true;
}

void CarefulPlayer::ChooseSkill() {
    auto cards = Game::Find("LevelUpPopupView").FindAllBelow<SkillView>();
    std::erase_if(cards, [](const SkillView* card) { return !card->IsRunning(); });
    const auto rank = [](const SkillView* card) { return std::ranges::find(FAVOURITES, card->Type); };
    _game.Tap(std::ranges::min(cards, {}, rank)->GetNode().ScreenRect().Center());
    _game.StepFor(500ms);
}

bool CarefulPlayer::AnswerEvent() {
    // The clock decides the round, so a loss is paid in money where there is enough of it.
    const char* const pay = "EventPopupView/Card2";
    const Node* card = Game::TryFind(pay);
    const bool paysMoney = card && card->GetComponent<UIButton>()->Interactable() &&
                           std::ranges::any_of(card->FindAllBelow<Image>(), [](const Image* image) {
                               return image->GetSprite().Name() == "icons/money";
                           });
    if (paysMoney) {
        _game.StepFor(300ms);
        _game.Tap(card->ScreenPosition());
    } else {
        _player.AnswerPopup();
    }
    if (_game.StepUntil([] { return !Game::Has("EventPopupView"); }, 1s)) return false;
    // With neither the time nor the means to pay, the advertisement is the only way on.
    _game.Press("EventPopupView/Card3");
    _game.WatchAd();
    return true;
}

void CarefulPlayer::ReturnToLobby() {
    const auto pressOn = [this] {
        // An event that opened as the building was completed outlives the round.
        for (const char* path : {"Advertisement/Close", "BTN_COLLECT", "BTN_FINISH", "EventPopupView/Card1"}) {
            const Node* button = Game::TryFind(path);
            if (button && Game::CanPress(*button)) return _game.Tap(button->ScreenRect().Center());
        }
    };
    for (int presses = 0;
         Game::Has("Building") || Game::Has("Advertisement") || Game::Has("BTN_COLLECT") || Game::Has("EventPopupView");
         ++presses) {
        if (presses == 30) throw std::runtime_error("The lobby never came");
        _game.StepFor(1s);
        pressOn();
        _game.StepFor(1s);
    }
}

}  // namespace App::Testing
