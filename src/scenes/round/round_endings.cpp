#include "app/startup/audio_controller.h"
#include "gameplay/round/complete_popup.h"
#include "gameplay/round/game_view.h"
#include "scenes/round/effects.h"
#include "scenes/round/round_parts.h"

namespace App {
namespace {

template <class View>
View& AddScreen(Node& frame, const char* name) {
    return frame.Add(Group().Named(name)).AddComponent<View>();
}

Widget ContinueButton(GameOverView& view, const char* term, ButtonStyle style) {
    return AdButton(term, style).Named("Continue").Into(view.AdsButton).Into(view.AdsButtonText);
}

Widget FinishButton(GameOverView& view, ButtonStyle style) {
    return Button("BTN_FINISH", style).Into(view.FinishButton);
}

void BuildGameOver(GameOverView& view, const char* title, const char* picture, const char* continueTerm) {
    Overlay(Sheet(Column({
                Title(title),
                Pile({Art(picture)}),
                Note().Into(view.NoteText),
                ContinueButton(view, continueTerm, Theme::Advert),
                FinishButton(view, Theme::Light),
            })))
        .Stretch({.Bottom = -Theme::BannerHeight})
        .ApplyTo(view.GetNode());
}

/// A booster or a turn may still make room, so this one blocks neither the stock nor the lower floors.
void BuildSpaceOut(SpaceOutView& view) {
    const Widget words =
        Column({LeftAligned(Label("POPUP_SPACE_OUT_TITLE", 56)), LeftAligned(Note({}, 34)).Into(view.NoteText)});
    const Widget sheet =
        Sheet(Column({
                         Row({Art("screens/no_space").Size(262, 180), words.Gap(4).Across(Align::Fill).Grow()}).Gap(28),
                         Row({ContinueButton(view, "BTN_COMPLETE_FLOORS", Theme::Advert.Small()).Grow(1.7f),
                              FinishButton(view, Theme::Light.Small()).Grow()})
                             .Gap(20),
                     })
                  .Gap(22));
    Sliding(sheet.Pad({36, 32, 36, 44}).Width(SCREEN_SIZE.X - 40), Side::Top)
        .At(Anchor::Top, {0, -14})
        .Pointer(PointerRole::Blocks)
        .ApplyTo(view.GetNode());
}

Widget Reward(Sprite icon, Handle<Canvas>& layer, Handle<Text>& amount) {
    const Widget flying = Icon(std::move(icon), 92).Layer(Layers::Popups).Into(layer);
    return Row({Group({flying}).Size(92), Label({}, 60).Into(amount)}).Gap(12);
}

}  // namespace

void AddGameOverScreens(Node& frame, GameView& view, Node& stock) {
    BuildSpaceOut(*(view.SpaceOut = AddScreen<SpaceOutView>(frame, "SpaceOut")));
    stock.SetSiblingIndex(frame.Children().size());
    BuildGameOver(*(view.TimeOut = AddScreen<TimeOutView>(frame, "TimeOut")), "POPUP_TIME_OUT_TITLE",
                  "screens/time_out", "");
    BuildGameOver(*(view.GameExit = AddScreen<GameExitView>(frame, "GameExit")), "POPUP_EXIT_GAME_TITLE",
                  "screens/exit", "BTN_COMPLETE_FLOORS");
    for (const Node* screen : {&view.SpaceOut->GetNode(), &view.TimeOut->GetNode()}) {
        screen->GetComponent<UIView>()->ShowStarted.Add(&AudioController::PlayLose);
    }
}

/// It hangs under the lobby's top bar and dims nothing, as the building is what the player wants to see.
void BuildCompletePopup(Node& root, CompletePopupView& view) {
    const Widget rewards = Row({
        Reward("icons/money", view.MoneyImage, view.MoneyText).Named("Money"),
        Reward("icons/fame", view.FameImage, view.FameText).Named("Fame"),
        Spring(),
        Button("BTN_COLLECT").MaxWidth(340).Into(view.CloseButton),
    });
    const Widget sheet =
        Sheet(Column({Title("POPUP_COMPLETE_TITLE", Theme::Amber), rewards.Gap(28).Height(132)}).Gap(18));
    // It drops in once the camera has drawn back, and after the tutorial's last words, which give way to it in that
    // time, have left its place.
    const Widget popup = Popup(sheet.Pad({48, 30, 48, 48}).At(Anchor::Top, {0, -160})).With<UIPopup>([](UIPopup& made) {
        made.ShowTransition.Slide = Side::Top;
        made.ShowTransition.Distance = 420;
        made.ShowTransition.Delay = 1.6f;
        made.ShowTransition.Seconds = 0.45f;
        made.ShowTransition.Easing = Ease::OutCubic;
    });
    Sounding(popup, AudioController::PlayWin).ApplyTo(root);
    root.Children().front()->SetActive(false);
    view.FlyingOrder = Layers::Flying;
}

}  // namespace App
