#include "app/startup/audio_controller.h"
#include "gameplay/round/complete_popup.h"
#include "gameplay/round/game_view.h"
#include "scenes/round/effects.h"
#include "scenes/round/round_parts.h"

namespace App {
namespace {

/// The screens lie where the stock's figures are, between the booster buttons and the playable window, and their
/// height is fixed so that no text can push them over either. They take the figures' place, since the figures of a
/// stopped round have nowhere to go, and step aside when a booster wants one of them.
constexpr float SCREEN_BOTTOM = 204;
constexpr float SCREEN_HEIGHT = 404;

/// Over the stock, which a round that completes its floors for an advertisement hides while the player may still leave,
/// and over the rewards that are on their way to the counters.
template <class View>
View& AddScreen(Node& frame, const char* name) {
    return frame.Add(Group().Named(name).Layer(Layers::Sheets)).AddComponent<View>();
}

Widget ContinueButton(GameOverView& view, const char* term) {
    return AdButton(term, Theme::Advert.Small()).Named("Continue").Into(view.AdsButton).Into(view.AdsButtonText);
}

Widget FinishButton(GameOverView& view) {
    return Button("BTN_FINISH", Theme::Light.Small()).Into(view.FinishButton);
}

void BuildGameOver(GameOverView& view, const char* title, const char* picture, const char* continueTerm) {
    const Widget words = Column({LeftAligned(Label(title, 52)), LeftAligned(Note({}, 32)).Into(view.NoteText)}).Gap(4);
    const Widget sheet =
        Sheet(Column({
                         Row({Art(picture).Size(240, 170), words.Across(Align::Fill).Grow()}).Gap(28),
                         Row({ContinueButton(view, continueTerm).Grow(1.7f), FinishButton(view).Grow()}).Gap(20),
                     })
                  .Gap(20)
                  .Along(Align::Center))
            .Pad({36, 26, 36, 34})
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
