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

constexpr int HELP_PAGES = 5;
constexpr Vec2 FINGERTIP{72 / 192.0f, 1 - 8 / 240.0f};

/// The finger draws back a little and comes down again.
void AnimateTap(Animator& tap) {
    tap.PlaysOnEnable = false;
    tap.Seconds = 0.9f;
    tap.Pose = [](Node& hand, float time) {
        const float lift = std::sin(time * std::numbers::pi_v<float>);
        hand.SetAnchoredPosition(Vec2{14, -30} * lift);
        hand.SetScale(0.9f + 0.16f * lift);
        hand.SetRotation(-6 * lift);
    };
}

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
        view.Texts.push_back(Format("POPUP_HELP_PAGE_{0}", page));
        pages.push_back(Art(Format("screens/how_to_play_{0}", page)).Into(view.TutorialSteps));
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

    node.Add(Advice(view).DockTop(Theme::Margin, Theme::Margin).Into(view.Container));
    for (auto& hand : view.TutorialHands) node.Add(Hand().Into(hand));
    container.AutoRegister(view);
}

std::vector<PopupTemplate> TutorialPopups() {
    return {BuildHowToPlay};
}

}  // namespace App
