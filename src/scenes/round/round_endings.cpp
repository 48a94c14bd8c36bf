#include "app/startup/audio_controller.h"
#include "gameplay/round/complete_popup.h"
#include "gameplay/round/game_view.h"
#include "scenes/round/effects.h"
#include "scenes/round/round_parts.h"

namespace App {
namespace {

/// The screens lie between the stock's figures and the playable window, and their height is fixed so that no text can
/// push them over either: the figures that are left are what the player weighs a booster by.
constexpr float SCREEN_BOTTOM = 442;
constexpr float SCREEN_HEIGHT = 166;
/// Two buttons stacked at the side, so that the words have the width that is left.
constexpr float BUTTON_HEIGHT = 64;

/// Over the stock, which a round that completes its floors for an advertisement hides while the player may still leave,
/// and over the rewards that are on their way to the counters.
template <class View>
View& AddScreen(Node& frame, const char* name) {
    return frame.Add(Group().Named(name).Layer(Layers::Sheets)).AddComponent<View>();
}

constexpr ButtonStyle Compact(ButtonStyle style) {
    return {style.Face, style.Ink, BUTTON_HEIGHT, 30};
}

Widget ContinueButton(GameOverView& view, const char* term) {
    return AdButton(term, Compact(Theme::Advert)).Named("Continue").Into(view.AdsButton).Into(view.AdsButtonText);
}

Widget FinishButton(GameOverView& view) {
    return Button("BTN_FINISH", Compact(Theme::Light)).Into(view.FinishButton);
}

void BuildGameOver(GameOverView& view, const char* title, const char* picture, const char* continueTerm) {
    const Widget words = Column({LeftAligned(Label(title, 42)), LeftAligned(Note({}, 24)).Into(view.NoteText)}).Gap(2);
    const Widget buttons =
        Column({ContinueButton(view, continueTerm), FinishButton(view)}).Gap(6).Across(Align::Fill).Width(330);
    const Widget sheet =
        Sheet(
            Row({Art(picture).Size(124, 88), words.Across(Align::Fill).Grow(), buttons}).Gap(20).Across(Align::Center))
            .Pad({24, 14, 24, 14})
            .Size(SCREEN_SIZE.X - 40, SCREEN_HEIGHT)
            .Pointer(PointerRole::Blocks);
    // It rises a little as it fades in, and not over the booster buttons below it.
    Pile({sheet})
        .With<UIView>([](UIView& screen) {
            for (Transition* transition : {&screen.ShowTransition, &screen.HideTransition}) {
                transition->Slide = Side::Bottom;
                transition->Distance = 90;
            }
        })
        .At(Anchor::Bottom, {0, SCREEN_BOTTOM}, Anchor::Bottom)
        .ApplyTo(view.GetNode());
}

Widget Reward(Sprite icon, Handle<Canvas>& layer, Handle<Text>& amount) {
    const Widget flying = Icon(std::move(icon), 92).Layer(Layers::Popups).Into(layer);
    return Row({Group({flying}).Size(92), Label({}, 60).Into(amount)}).Gap(12);
}

}  // namespace

void AddGameOverScreens(Node& frame, GameView& view) {
    BuildGameOver(*(view.SpaceOut = AddScreen<SpaceOutView>(frame, "SpaceOut")), "POPUP_SPACE_OUT_TITLE",
                  "screens/no_space", "BTN_COMPLETE_FLOORS");
    BuildGameOver(*(view.TimeOut = AddScreen<TimeOutView>(frame, "TimeOut")), "POPUP_TIME_OUT_TITLE",
                  "screens/time_out", "");
    BuildGameOver(*(view.GameExit = AddScreen<GameExitView>(frame, "GameExit")), "POPUP_EXIT_GAME_TITLE",
                  "screens/exit", "BTN_COMPLETE_FLOORS");
    view.SpaceOut->Raised.Add(&AudioController::PlayLose);
    view.TimeOut->Raised.Add(&AudioController::PlayLose);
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
    // Its icons fly in its own layer: over it, and under a popup that comes after it.
    view.FlyingOrder = Layers::Popups;
}

}  // namespace App
