/*
 * Builds the tutorial's overlay, with its advice panel and pointing hands, and the how-to-play
 * popup. `BuildTutorial` creates the view, gives it its delays and figures, links it to views
 * found elsewhere in the scene, then adds the panel and the hands and registers the view. The
 * popup is separate: `TutorialPopups` only hands out its builder.
 */
#include "scenes/tutorial/tutorial_scene.h"

#include <numbers>

#include "app/economy/supply_view.h"
#include "app/lobby/main_view.h"
#include "app/lobby/menu_switcher_view.h"
#include "base/format.h"
#include "gameplay/stock/stock_view.h"
#include "gameplay/tutorial/tutorial_popup.h"
#include "gameplay/tutorial/tutorial_view.h"
#include "scenes/kit/kit.h"
#include "scenes/round/figures.h"

namespace App {
namespace {

constexpr float MOVE_STRETCH = 1.5f;
// Where the tip lies in a 192 by 240 picture, as fractions: 0.375 across and about 0.967 up. It is
// the picture's pivot, so scaling and turning happen around the tip.
constexpr Vec2 FINGERTIP{72 / 192.0f, 1 - 8 / 240.0f};

/// The finger draws back a little and comes down again.
void AnimateTap(Animator& tap) {
    tap.PlaysOnEnable = false;
    tap.Seconds = 0.9f;
    tap.Pose = [](Node& hand, float time) {
        // Lift goes from 0 to 1 and back as time runs from 0 to 1. At the middle the hand is 14
        // across and 30 up or down from its place, at scale 1.06 and turned by -6, or by 124 when
        // it reaches in from above.
        const float lift = std::sin(time * std::numbers::pi_v<float>);
        // At the foot of the screen there is no room for it below, so it reaches in from above.
        const bool fromAbove = hand.Parent()->Position().Y < hand.Size().Y;
        hand.SetAnchoredPosition(Vec2{14, fromAbove ? 30.0f : -30.0f} * lift);
        hand.SetScale(0.9f + 0.16f * lift);
        hand.SetRotation((fromAbove ? 130 : 0) - 6 * lift);
    };
}

// The animation moves only the picture inside, so the outer node's position stays untouched and
// the tap can read it to choose its side.
Widget Hand() {
    return Group().Named("Hand").With<TutorialHand>([](TutorialHand& hand) {
        hand.GetNode().Add(Art("tutorial/hand")
                               .At(Anchor::Center, {}, FINGERTIP)
                               .With<Animator>(AnimateTap)
                               .Into(hand.HandAnimation)
                               .Into(hand.HandImage));
    });
}

Widget Advice(TutorialView& view) {
    const Widget words = Column({
        LeftAligned(Label({}, 52, Theme::Night)).Named("Title").Into(view.TitleText),
        LeftAligned(Note({}, 38, Theme::Raised)).Named("Note").Into(view.NoteText),
    });
    return Card(Row({Icon("skills/manager", 170), words.Gap(6).Across(Align::Fill).Grow()}).Gap(24)).MinSize(0, 250);
}

void BuildHowToPlay(Node& root, TutorialPopupView& view) {
    std::vector<Widget> pages;
    std::vector<Widget> dots;
    for (int page = 1; page <= HELP_PAGES; ++page) {
        // Texts, pictures and dots grow together, so index 0 of each belongs to page 1.
        view.Texts.push_back(Format("POPUP_HELP_PAGE_{0}", page));
        pages.push_back(Art(Format("screens/how_to_play_{0}", page)).Into(view.TutorialSteps));
        // Only the amber layer goes to the view, so hiding it leaves the plain dot underneath.
        dots.push_back(
            Plate(Theme::Raised, ROUND).Size(28).Holding({Plate(Theme::Amber, ROUND).Stretch().Into(view.Dots)}));
    }
    Dialog(Column({
               Title("POPUP_HELP_TITLE"),
               Pile(pages),
               Note({}, 42, Theme::White).Height(220).Into(view.TutorialText),
               Row(dots).Gap(18),
               Button(Label({}, Theme::Primary.FontSize, Theme::Night).Into(view.ButtonText))
                   .Named("Next")
                   .Into(view.NextButton),
           }),
           CloseCross().Into(view.CloseButton))
        .ApplyTo(root);
}

}  // namespace

void BuildTutorial(Node& root, Container& container) {
    Node& node =
        root.Add(Sliding(Group()).Stretch().Named("Tutorial").Layer(Layers::Tutorial).Pointer(PointerRole::SeeThrough));
    auto& view = node.AddComponent<TutorialView>();
    view.UiView = node.GetComponent<UIView>();
    // The first hand waits for the loader to fade and the figure to slide in.
    view.StageDelays = {1, 0.3f, 0.3f, 0.4f, 0.1f, 0.4f, 0.1f, 0.2f, 0.4f, 0.1f, 0.4f};
    view.TutorialHandFadeInTime = view.TutorialHandFadeOutTime = 0.35f;
    view.FigureInfoDatabaseInTutorial = LoadFigures("tutorial");
    view.Stock = root.FindBelow<StockView>();
    view.HomePage = root.FindBelow<MainView>();
    view.MenuSwitcher = root.FindBelow<MenuSwitcherView>();
    view.SupplyPage = root.FindBelow<SupplyView>();

    // The panel's last move must take it clear of the building-complete popup, so it lies in a space that stretches
    // moves.
    const Widget advice =
        Advice(view).Width(SCREEN_SIZE.X - 2 * Theme::Margin).At(Anchor::Top).Scaled(1 / MOVE_STRETCH);
    // The two scales cancel, so the panel keeps its size, but a move of 100 inside this group
    // covers 150 outside.
    node.Add(Group({advice.Into(view.Container)}).At(Anchor::Top, {0, -Theme::Margin}).Scaled(MOVE_STRETCH));
    for (auto& hand : view.TutorialHands) node.Add(Hand().Into(hand));
    container.AutoRegister(view);
}

std::vector<PopupTemplate> TutorialPopups() {
    return {BuildHowToPlay};
}

}  // namespace App
