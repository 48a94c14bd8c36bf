/*
 * Assembles the screen of a round and lists the popups that belong to it. `BuildRound` first
 * creates the nodes and their views, then has the builders fill them, and registers the views at
 * the end. The builders return no references to what they make: `Into` binds each widget to a
 * field of the view that will drive it. That is why a view must exist before the widgets that are
 * bound to it.
 */
#include "scenes/round/round_scene.h"

#include "app/economy/city_service.h"
#include "app/economy/currency_service.h"
#include "app/lobby/lobby_service.h"
#include "app/player/app_config.h"
#include "gameplay/building/building_logic_view.h"
#include "gameplay/events/event_popup.h"
#include "gameplay/round/complete_popup.h"
#include "gameplay/round/game_view.h"
#include "gameplay/skills/exp_ui.h"
#include "gameplay/skills/level_up_popup.h"
#include "gameplay/skills/skill_service.h"
#include "gameplay/stock/stock_view.h"
#include "scenes/kit/banner_room.h"
#include "scenes/kit/counters.h"
#include "scenes/round/effects.h"
#include "scenes/round/round_parts.h"

namespace App {
namespace {

Widget RoundClock(GameView& view) {
    // The view gets both colours, so that it can switch the time between them without knowing the
    // theme.
    view.TimerColor = Theme::White;
    view.LowTimeColor = Theme::Alarm;
    // The time has a fixed width, so that the icon beside it stays put as the digits change.
    const Widget time = Literal("0:00", 64).Width(164).Named("Timer").Into(view.TimerText);
    return Backed(Amount("icons/clock", time, 64), Theme::Night, 34).Size(290, 104);
}

Widget ExperienceBar() {
    return Group().Size(600, 80).Named("Experience").With<ExpUi>([](ExpUi& ui) {
        // The parts are added to the component's own node, as the gauge and the experience view
        // share it and bind to the same children.
        Node& node = ui.GetNode();
        auto& gauge = node.AddComponent<CurrencyProgessorWidget>();
        const Widget level = Plate(Theme::Teal, ROUND).With<Panel>([](Panel& disc) { disc.BorderWidth = 5; });
        // The disc is 80 wide with its centre at 40, so it covers 0 to 80. The bar starts at 40,
        // which hides its end under the disc, and is 80 - 17 - 17 = 46 high. The progress text
        // starts at 80, clear of the disc. The disc is added last so that it lies over the bar.
        node.Add(Bar(Theme::Teal, Theme::Night.WithAlpha(0.92f)).Stretch({40, 17, 0, 17}).Into(gauge.Progressor));
        node.Add(Label({}, 28).Stretch({80, 0, 0, 0}).Named("Progress").Into(gauge.ProgressText));
        node.Add(level.Size(80)
                     .At(Anchor::Left, {40, 0}, Anchor::Center)
                     .Holding({Literal("1", 42).Named("Level").Into(ui.ExpLevelText)})
                     .Into(gauge.TargetTransform));
        // Smaller than the money's label, which rises from the same spot, so that it rises less far and both are read.
        gauge.ItemTemplate = [](Node& root, Text&) {
            Outlined(Label({}, 22, Color::Hex(0x7FE3F0)), 2).Size(120, 26).Layer(Layers::Flying).ApplyTo(root);
        };
        ui.Counter = gauge;
    });
}

// Both handles belong to the building's view, although the counter stands in the game's top bar.
Widget FloorCounter(BuildingLogicView& building) {
    const Widget count = Label({}, 38, Theme::Night).Named("FloorCount").Into(building.FloorCountText);
    return Backed(Amount("icons/floor", count, 52), Theme::Cream, ROUND)
        .Pad(26, 0)
        .Height(72)
        .MaxWidth(380)
        .Into(building.FloorCounter);
}

// `view.Building` is dereferenced for the floor counter, so it must be set before this is called.
Widget GameTopBar(GameView& view) {
    const Widget help = GlyphButton("glyphs/help", Theme::Light, 92, 28).Named("Help");
    const Widget buttons = Row({help.Into(view.HelpButton), OptionsButton().Into(view.OptionsButton)}).Gap(18);
    // The upper line is a group and not a row, so the clock's place does not depend on how wide
    // the money and the buttons are. Its height of 104 is that of the clock.
    const Widget rows = Column({
        Group({MoneyCounter().Width(310).At(Anchor::Left).Into(view.MoneyWidget), RoundClock(view),
               buttons.At(Anchor::Right)})
            .Height(104),
        Row({ExperienceBar().Into(view.ExpWidget), Spring(), FloorCounter(*view.Building)}),
    });
    return TopBar({rows.Gap(14).Across(Align::Fill).Grow()}).Named("GameTop");
}

Widget Fireworks() {
    std::vector<Widget> rockets;
    // Unequal intervals keep the three emitters from bursting in step: the first fires at 0.7, 1.4
    // and 2.1 seconds, the second at 0.95 and 1.9, the third at 1.3 and 2.6. Sparks live up to 1.4
    // seconds, longer than the longest interval, so the bursts overlap.
    for (const float interval : {0.7f, 0.95f, 1.3f}) {
        rockets.push_back(Emitting({.Sprites = {"effects/spark"},
                                    .Colors = {Theme::Amber, Theme::Red, Theme::Green, Theme::Violet, Theme::White},
                                    .ColorPerBurst = true,
                                    .Count = 44,
                                    .Interval = interval,
                                    .Life{0.9f, 1.4f},
                                    .Speed{380, 640},
                                    .Size{30, 54},
                                    .Spin = 180,
                                    .Gravity = 220,
                                    .Drag = 2.2f})
                              .Stretch({100, 380, 100, 700}));
    }
    return Group(std::move(rockets)).Stretch().Named("Fireworks").Inactive();
}

}  // namespace

void BuildRound(Node& root, Container& container) {
    // The site is a child of the root and not of the frame, so it is not confined to the part
    // above the banner. It is added first, to lie beneath the game's screen.
    Node& site = root.Add(Group().Stretch().Named("Building").Inactive());
    Node& frame = root.Add(AboveBanner(Group(), container).Named("Game"));
    Node& stock = frame.Add(Group().Stretch().Named("Stock"));
    auto& game = frame.AddComponent<GameView>();
    // These two are set before any builder runs, since the calls below dereference them.
    game.Building = site.AddComponent<BuildingLogicView>();
    game.Stock = stock.AddComponent<StockView>();

    BuildSite(site, *game.Building, frame);
    BuildStock(stock, *game.Stock);
    frame.Add(Fireworks().Into(game.Fireworks));
    frame.Add(GameTopBar(game).Into(game.GameTopView));
    frame.Add(BoardSounds());
    AddGameOverScreens(frame, game);
    // Registration comes last, when the handles of all three views have been bound.
    container.AutoRegister(game, *game.Building, *game.Stock);
}

// These are the building functions themselves, and no popup is made here. Each takes its own type
// of view as the second parameter.
std::vector<PopupTemplate> RoundPopups() {
    return {BuildLevelUpPopup, BuildEventPopup, BuildCompletePopup};
}

}  // namespace App
