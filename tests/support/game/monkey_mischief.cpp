/*
 * Performs one random misdeed at a time on the running game: simulated taps, drags and keys, or a
 * disturbance of its window, clock, advertisements or server. PickMischief only chooses an entry
 * from a weighted table; the deed itself runs when the entry's member pointer is invoked. Deeds
 * that need a target take it from AnyControl, Anywhere or the round's legal moves, and fall back
 * or return when there is none. Some leave their effect behind, such as a lost focus or a refusing
 * server, so later deeds run under it.
 */
#include <numeric>

#include "engine/application.h"
#include "engine/input/pointer_handler.h"
#include "gameplay/building/cell_view.h"
#include "gameplay/tutorial/tutorial_service.h"
#include "support/game/flaky_mediation.h"
#include "support/game/monkey.h"

namespace App::Testing {
namespace {

using Kind = InputEvent::Kind;

/// Without a frame, so that what follows comes in the same one.
void PushTap(Vec2 position) {
    Input::Push({Kind::PointerDown, position});
    Input::Push({Kind::PointerUp, position});
}

}  // namespace

// Returns a reference into a static table, so the result stays valid after the call.
const Monkey::Deed& Monkey::PickMischief() {
    static constexpr Deed DEEDS[] = {
        {"Presses a control", 80, &Monkey::PressControl},
        {"Presses twice", 50, &Monkey::PressTwice},
        {"Presses two controls", 30, &Monkey::PressTwoControls},
        {"Presses anywhere", 20, &Monkey::PressAnywhere},
        {"Drags anywhere", 25, &Monkey::DragAnywhere},
        {"Cuts a drag short", 40, &Monkey::CutDragShort},
        {"Uses a booster", 25, &Monkey::UseBooster},
        {"Presses back", 30, &Monkey::PressBack},
        {"Types and scrolls", 10, &Monkey::TypeAndScroll},
        {"Minimises", 10, &Monkey::Minimise},
        {"Switches the focus", 10, &Monkey::SwitchFocus},
        {"Resizes", 1, &Monkey::Resize},
        {"Dawdles", 15, &Monkey::Dawdle},
        {"Upsets the advertisements", 10, &Monkey::UpsetAdvertisements},
        {"Upsets the server", 10, &Monkey::UpsetServer},
    };
    const auto addWeight = [](int sum, const Deed& deed) { return sum + deed.Weight; };
    const Deed* deed = DEEDS;
    // Walks the table, taking each weight off the draw until the rest falls inside an entry. The
    // weights add up to 366; a draw of 140 loses 80, then 50, and the remaining 10 is below 30,
    // which picks "Presses two controls".
    for (int left = Roll(std::accumulate(DEEDS, std::end(DEEDS), 0, addWeight)); left >= deed->Weight; ++deed)
        left -= deed->Weight;
    return *deed;
}

void Monkey::PressControl() {
    _game.Tap(AnyControl());
}

void Monkey::PressTwice() {
    // Drawn once, so the second press hits the same point even if the first has moved or closed
    // the control.
    const Vec2 place = AnyControl();
    PushTap(place);
    // From 0 to 14 frames. A zero from either draw leaves no step between the two presses.
    _game.Step(Roll(3) * Roll(8));
    _game.Tap(place);
}

void Monkey::PressTwoControls() {
    // Both targets are chosen before anything is pressed, so the second may be covered or gone by
    // the time its tap arrives.
    const Vec2 first = AnyControl();
    const Vec2 second = AnyControl();
    PushTap(first);
    _game.Step(Roll(3));
    _game.Tap(second);
}

void Monkey::PressAnywhere() {
    _game.Tap(Anywhere());
}

void Monkey::DragAnywhere() {
    // Drawn in a statement of its own because C++ leaves the order of a call's arguments open, and
    // the random draws should come in a fixed order.
    const Vec2 from = AnyControl();
    _game.Drag(from, Anywhere());
}

void Monkey::CutDragShort() {
    const auto moves = RoundPlayer::LegalMoves();
    if (moves.empty()) {
        _game.PointerDown(AnyControl());
    } else {
        const auto& move = moves[Roll(moves.size())];
        // Half the carries are exact; the others miss by up to an eighth of the screen in each
        // direction. The pointer stays down afterwards.
        _player.Carry(move, OneIn(2) ? Vec2() : (Anywhere() - SCREEN_SIZE / 2) / 4);
    }

    // Something else may happen while the figure is in the air.
    static constexpr std::array MEANWHILE{&Monkey::Dawdle, &Monkey::PressBack, &Monkey::Minimise,
                                          &Monkey::PressControl};
    if (OneIn(2)) (this->*MEANWHILE[Roll(MEANWHILE.size())])();
    // Ends whichever press was begun above, by a release or by losing the pointer, and the step
    // lets the game handle it.
    Input::Push({OneIn(2) ? Kind::PointerLost : Kind::PointerUp});
    _game.Step();
}

void Monkey::UseBooster() {
    const BoosterType type = BOOSTER_TYPES[Roll(BOOSTER_TYPES.size())];
    const Node* button = Game::TryFind(Format("Booster{0}", NameOf(type)));
    if (!button) return;
    _game.Tap(button->ScreenPosition());

    const auto moves = RoundPlayer::LegalMoves();
    if (moves.empty()) return PressControl();
    const auto& move = moves[Roll(moves.size())];
    // A block booster is aimed at a board cell, the others at a figure in the stock. A legal move
    // supplies both.
    type == BoosterType::BLOCK ? _player.TapCell(move.Anchor) : _game.Tap(move.Figure->GetNode().ScreenPosition());
}

void Monkey::PressBack() {
    for (int presses = 1 + Roll(2); presses > 0; --presses) _game.PressKey(Key::Escape);
}

void Monkey::TypeAndScroll() {
    static constexpr std::array TEXTS{"a", " ", "{0}", "Ünï 楼 ", "a name that is a good deal too long to fit"};
    _game.Type(TEXTS[Roll(TEXTS.size())]);
    // The added 1 lets Key::S itself be drawn.
    _game.PressKey(static_cast<Key>(Roll(static_cast<int>(Key::S) + 1)));
    Input::Push({.What = Kind::Scroll, .Position = Anywhere(), .Notches = Roll(21) - 10.0f});
}

void Monkey::Minimise() {
    Application::SetMinimised(true);
    _game.Step();
    // The wall clock leaps by 0 to 297 minutes while the game is minimised, with a step on either
    // side so that it sees both states.
    WallClock::Set(WallClock::Now() + std::chrono::minutes(Roll(4) * Roll(100)));
    Application::SetMinimised(false);
    _game.Step();
}

void Monkey::SwitchFocus() {
    // Nothing restores the focus here; it stays lost until a later draw of this deed gives it
    // back.
    Application::SetWindowFocused(!OneIn(3));
    _game.Step();
}

void Monkey::Resize() {
    _game.GetEngine().Capture(20 + Roll(300));
}

void Monkey::Dawdle() {
    // Sitting out a round's clock would take most of the run, so it is put forward.
    auto& building = RoundPlayer::Building();
    // Adds the wanted rest minus the present one: with 60 seconds left and a draw of 13, that is
    // 1.3 - 60, which leaves 1.3.
    if (Game::Has("Stock") && !TutorialService::IsTutorial() && building.TimeRemaining() > 2 && OneIn(4))
        building.AddTime(Roll(20) / 10.0f - building.TimeRemaining());
    _game.Step(Roll(150));
}

void Monkey::UpsetAdvertisements() {
    using enum FlakyMediation::Fault;
    _advertisements.Trouble = std::array{None, None, NoFill, ShowFails}[Roll(4)];
}

void Monkey::UpsetServer() {
    if (!_backEnd) return;
    using enum TestServer::Mode;
    // Each wire draws its own mode, serving three times in five. The modes are set before
    // connections drop, so a reconnection meets the new one.
    for (const Wire wire : {Wire::WebSocket, Wire::Udp})
        _backEnd->Server.SetMode(wire, std::array{Serve, Serve, Serve, Refuse, Stall}[Roll(5)]);
    if (OneIn(2)) _backEnd->Server.DropConnections();
    // The connection's threads live in real time.
    std::ignore = _game.RunUntil([] { return false; }, 100ms);
}

Vec2 Monkey::Anywhere() {
    return Vec2{Roll(1001) / 1000.0f, Roll(1001) / 1000.0f} * SCREEN_SIZE;
}

Vec2 Monkey::AnyControl() {
    auto handlers = Scenes::World().FindAllBelow<PointerHandler>();
    // The board's cells would outnumber all the rest.
    std::erase_if(handlers,
                  [](PointerHandler* handler) { return !handler->IsRunning() || dynamic_cast<CellView*>(handler); });
    // Each pass either returns a pressable control or discards the one drawn, so the loop ends,
    // and only drawn controls are tested.
    while (!handlers.empty()) {
        const auto drawn = handlers.begin() + Roll(handlers.size());
        const Node& node = (*drawn)->GetNode();
        if (Game::CanPress(node)) {
            Log::Info("[Monkey] Aims at {0}/{1}", node.Parent()->Name(), node.Name());
            return node.ScreenRect().Center();
        }
        handlers.erase(drawn);
    }
    return Anywhere();
}

}  // namespace App::Testing
