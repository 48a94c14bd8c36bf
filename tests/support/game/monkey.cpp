/*
 * Plays whole rounds one deed at a time, each chosen by seeded dice: a rest with checks, a piece
 * of mischief, or the sensible next step. PlayRounds repeats this until a round has started and
 * ended, and runs CheckHealth after each deed. The share of mischief is drawn anew for each round
 * and falls to nothing if the round drags on, so that a round counts as stuck only after a long
 * calm stretch. Failed checks go through Require, which takes a picture and throws.
 */
#include "support/game/monkey.h"

#include <gtest/gtest.h>

#include "app/economy/currency_service.h"
#include "app/economy/tables.h"
#include "app/player/user_data.h"
#include "backend/api/tables/dravo_table_experience_item.h"
#include "engine/ui/ui_view.h"
#include "gameplay/boosters/buy_booster_view.h"
#include "gameplay/round/game_service.h"
#include "gameplay/tutorial/tutorial_service.h"
#include "platform/storage/data_folder.h"
#include "support/game/flaky_mediation.h"
#include "support/game/pupil.h"

namespace App::Testing {
namespace {

/// Deeds from one round's start to the next: with mischief, and then with none before the monkey calls itself stuck.
constexpr int WILD_DEEDS = 600;
constexpr int CALM_DEEDS = 600;

/// Long enough for any animation to end and any popup that is due to open.
constexpr Duration TIME_TO_SETTLE = 3s;

/// What may come and go in a lobby at rest, such as a flying number.
constexpr std::size_t SPARE_NODES = 20;

int RoundsStarted() {
    return UserData::Instance().GamesStarted.GetValue();
}

bool InRound() {
    return Game::Service<GameService>().IsVisible();
}

// While this holds, LeadOn deals with what lies on top before it thinks of a move or a menu.
bool IsCovered() {
    return !UIPopup::VisiblePopups().empty() || RoundPlayer::Stock().BuyBooster->IsVisible() ||
           Game::Has("Advertisement");
}

bool IsRoundRunning() {
    return InRound() && !IsCovered() && RoundPlayer::Building().Cause() == GameOverCause::NONE;
}

// Counts the node itself, so a leaf gives 1.
std::size_t CountNodes(const Node& node) {
    std::size_t count = 1;
    for (const auto& child : node.Children()) count += CountNodes(*child);
    return count;
}

}  // namespace

// Members are initialised in the order of their declaration, and this start relies on it: the log
// watch and the advertisements are in place before the game runs, and _backEnd already exists when
// Prepare fills it on the way to _game.
Monkey::Monkey(int seed)
    : _dice(seed),
      _exceptionWatch(LogHook::Threads::Any,
                      [this](const LogRecord& record) {
                          // Records may come from any thread, so this only sets an atomic flag;
                          // CheckHealth throws later, on the monkey's own thread.
                          if (record.Level == LogLevel::Exception) _sawException = true;
                      }),
      _advertisements(FlakyMediation::Install()),
      _game(Prepare(seed)) {
    if (TutorialService::IsTutorial()) _game.AcceptPolicy();
    _game.WaitUntilLoaded(seed);
    // Nobody would reach the top skills otherwise. A threshold of 0 would be passed in the tutorial.
    if (seed % 5 == 3) EditRows(Tables().Experience, [](auto& row) { row.exp = 1 + row.exp / 30; });
}

Game::Player Monkey::Prepare(int seed) {
    // Odd seeds play without a server. Seed 4 gets Udp and, as 4 % 3 is 1, a new player; seed 6
    // gets WebSocket and a returning one.
    if (seed % 2 == 0) _backEnd.emplace(seed % 4 == 0 ? Wire::Udp : Wire::WebSocket);

    // The monkey's rounds are short, so events must come sooner to be met at all.
    const FilePath path = DataFolder::Path() / "remote_config.json";
    // Configure writes the whole file anew, so what it already holds is read and merged first. A
    // missing file counts as an empty object.
    auto config = nlohmann::json::parse(ReadFile(path).value_or("{}"));
    config.update({{"eventTimeoutMin", 3}, {"eventTimeoutMax", 25}, {"adInterstitialTimeout", 40}});
    Game::Configure(config);
    return seed % 3 == 1 ? Game::Player::New : Game::Player::Returning;
}

void Monkey::PlayRounds(int count) {
    for (int played = 0; played < count; ++played) {
        _mischiefShare = std::array{10, 30, 60}[Roll(3)];
        _strolls = OneIn(3) ? 30 : 0;
        if (OneIn(8)) Game::Service<CurrencyService>().Add(CurrencyType::MONEY, 2000, "Monkey");
        const int before = RoundsStarted();
        // The first half keeps the loop going in the lobby until a round starts, the second until
        // that round is left, so each pass ends outside a round.
        for (int deeds = 0; RoundsStarted() == before || InRound(); ++deeds) {
            // Fails when the count of deeds reaches 1200, 600 wild and 600 calm.
            Require(deeds < WILD_DEEDS + CALM_DEEDS, "No press leads on");
            if (deeds == WILD_DEEDS) {
                _mischiefShare = 0;
                _advertisements.Trouble = FlakyMediation::Fault::None;
            }
            const int started = RoundsStarted();
            DoSomething();
            Require(RoundsStarted() <= started + 1, "A round began twice");
            CheckHealth();
        }
    }
}

void Monkey::DoSomething() {
    // Drawn before the share of mischief is looked at, so rests go on in the calm stretch too.
    if (OneIn(40)) return CheckAtRest();
    // With a share of 30, rolls from 30 to 99 lead on, which is 70 in 100; with a share of 0,
    // every roll does.
    if (Roll(100) >= _mischiefShare) return LeadOn();
    const Deed& deed = PickMischief();
    // Logged before it is done, so that if the deed throws, the log already names it.
    Log::Info("[Monkey] {0}", deed.Name);
    (this->*deed.Do)();
}

void Monkey::LeadOn() {
    if (IsCovered()) _game.Step(1 + Roll(12));
    // An advertisement counts as cover too, so it must be asked about before the general case. The
    // steps above may have removed or opened something, hence the fresh look.
    if (Game::Has("Advertisement")) {
        if (OneIn(2)) _game.StepFor(3100ms);
        _game.Press("Advertisement/Close");
    } else if (IsCovered()) {
        PressControl();
    } else if (TutorialService::IsTutorial() && Pupil::Step() < Pupil::LAST_STEP && IsRoundRunning()) {
        Pupil(_game).FollowTheHand();
    } else {
        InRound() ? LeadOnInRound() : LeadOnInLobby();
    }
}

void Monkey::LeadOnInLobby() {
    _game.Step(Roll(20));
    if (_strolls > 0) {
        --_strolls;
        return PressControl();
    }
    // Waiting for energy would take most of the run.
    if (Game::Energy() < 10 && OneIn(4)) Game::Service<CurrencyService>().Add(CurrencyType::ENERGY, 20, "Monkey");
    // In order of preference, but a button that can be pressed is still passed over one time in
    // three. With all three pressable, a random control gets the press in 1 case of 27.
    for (const char* path : {"HomePage/MENU_PLAY", "PrevCity", "MENU_HOME"}) {
        const Node* button = Game::TryFind(path);
        if (button && Game::CanPress(*button) && !OneIn(3)) return _game.Tap(button->ScreenRect().Center());
    }
    PressControl();
}

void Monkey::LeadOnInRound() {
    // At full speed, an endless building would outlast the monkey's patience.
    if (_mischiefShare == 0) _game.StepFor(1s);
    const auto move = RoundPlayer::BestMove();
    if (IsRoundRunning() && move && !RoundPlayer::Stock().IsBoosterSelected()) return _player.Play(*move);
    _game.StepFor(150ms);
    // Asked again because the wait may have brought a popup or the end. If the round still runs
    // with no booster selected, the deed ends as a plain wait.
    if (!IsRoundRunning() || RoundPlayer::Stock().IsBoosterSelected()) PressControl();
}

void Monkey::CheckHealth() {
    Require(!_sawException, "An exception was logged");
    Require(!testing::Test::HasFailure(), "The test has failed");
    for (const char* path : {"LevelUpPopupView", "EventPopupView"}) {
        const Node* popup = Game::TryFind(path);
        // A popup may linger after its round as long as it no longer takes input.
        Require(InRound() || !popup || !popup->Interactable(), "A popup has outlived its round");
    }
    UserData& user = UserData::Instance();
    for (auto* balance :
         {&user.Money, &user.Energy, &user.FamePoints, &user.BoosterBlock, &user.BoosterRotate, &user.BoosterDelete}) {
        Require(balance->GetValue() >= 0, "A balance is negative");
    }
}

/// A monkey finds its way out of a frozen round through the options, so being stuck is also looked for directly.
void Monkey::CheckAtRest() {
    Log::Info("[Monkey] Rests");
    const auto state = [] { return std::tuple(InRound(), IsCovered(), RoundPlayer::Building().Cause()); };
    // The state is taken once, before the wait. If it changes within the three seconds, the game
    // was not at rest and the checks below do not apply.
    if (IsCovered() || _game.StepUntil([&, before = state()] { return state() != before; }, TIME_TO_SETTLE)) return;

    Require(Clock::TimeScale() == 1, "Time stands still with no advertisement");
    // Exactly one of the two must hold, so both showing fails just as neither does.
    Require(Game::Has("MENU_HOME") != InRound(), "Either the lobby or the round must show");
    if (!InRound()) CheckLobby();
    if (IsRoundRunning() && !TutorialService::IsTutorial()) CheckRound();
}

void Monkey::CheckLobby() {
    Require(RoundPlayer::Stock().FigureViews().empty() && !RoundPlayer::Building().GetCell({0, 0}),
            "Figures or floors have outlived their round");
    const std::size_t nodes = CountNodes(Scenes::World());
    // The first visit sets the mark and passes by itself. The mark never moves afterwards, so slow
    // growth adds up: with 500 nodes at first, 521 fail on any later visit.
    Require(nodes <= _nodesInLobby.value_or(nodes) + SPARE_NODES, "Nodes pile up");
    if (!_nodesInLobby) _nodesInLobby = nodes;
}

void Monkey::CheckRound() {
    const float time = RoundPlayer::Building().TimeRemaining();
    _game.Step(3);
    // Those steps may have opened a popup or ended the round, and then a clock that stands still
    // proves nothing.
    if (!IsRoundRunning()) return;
    Require(RoundPlayer::Building().TimeRemaining() != time, "The round's clock has stopped");

    const auto move = RoundPlayer::BestMove();
    Require(move.has_value(), "Nothing fits, and the round does not say so");
    if (RoundPlayer::Stock().IsBoosterSelected()) return;
    _player.Play(*move);
    // Looks at the move's figure again after the play: it must be gone by now, unless the round
    // ended or was covered meanwhile.
    Require(!move->Figure || !IsRoundRunning(), "A figure that fits cannot be placed");
}

void Monkey::Require(bool holds, std::string_view otherwise) {
    if (holds) return;
    // The picture comes before the throw, while the stage still shows the trouble.
    _game.Shot("monkey");
    throw std::runtime_error(Format("{0}, in round {1}", otherwise, RoundsStarted()));
}

}  // namespace App::Testing
