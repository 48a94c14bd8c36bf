/*
 * Builds the lobby's home page: a city on a lawn, arrows to change it, the play button, the
 * profile and the two key cards. Nearly everything that changes is tied to a field of the shared
 * MainView, which is filled in while the page is put together. The profile panel is the exception:
 * it holds its own handles and gets its services from the container. The city's lock brings along
 * its own animation, which waits until it is switched on.
 */
#include "app/lobby/main_view.h"
#include "app/popups/popup_factory_service.h"
#include "app/profile/user_info_panel.h"
#include "app/startup/audio_controller.h"
#include "gameplay/round/scene_behaviours.h"
#include "scenes/kit/counters.h"
#include "scenes/lobby/lobby_scene.h"

namespace App {
namespace {

// The city stands at this height, and the lock is placed from it too, so both follow when it
// changes.
constexpr float LAWN_HEIGHT = 410;

Widget KeyCard(Sprite key, Sprite waitingIcon, MainView::KeyCard& card) {
    // `key` is used again for the card's picture, so it is passed as a copy, while `waitingIcon`
    // has a single use and is moved.
    card.FlyingKey = FlyingIcon(key, 128);
    const Widget claim = Backed(Row({Label("MENU_KEY_CLAIM", 30)}), Theme::Green, ROUND).Pad(12, 5);
    const Widget waiting = Amount(std::move(waitingIcon), Label({}, 30, Theme::Night).Into(card.WaitingText), 36);
    // Claim and waiting texts share one place 48 high, so the card keeps its shape whichever of
    // them shows.
    const Widget state =
        Pile({claim.Into(card.IconClaim), waiting.Into(card.IconWaiting)}).Height(48).Across(Align::Fill);
    return CardButton(Column({Icon(key, 120), state}).Gap(8))
        .Width(216)
        .With<UIButton>([](UIButton& button) { button.DisabledAlpha = 0.8f; })
        .Into(card.Button);
}

// The callback holds the container by reference, so the container must still exist when the panel
// is made.
Widget ProfileChip(Container& container) {
    return Backed(Row({}), Theme::Night.WithAlpha(0.92f), ROUND)
        .Pad({8, 8, 32, 8})
        .Gap(16)
        .MaxWidth(500)
        .Named("Profile")
        .With<UserInfoPanel>([&container](UserInfoPanel& panel) {
            // Applied to the panel's own node, which makes the whole chip the button.
            Pressable({})
                .Into(panel.Button)
                .Holding({
                    Icon("avatars/default", 88).Into(panel.AvatarImage).Into(panel.AvatarContainer),
                    Label({}, 36).Into(panel.NameText),
                    Icon("glyphs/pencil", 36).Tint(Theme::Mist),
                })
                .ApplyTo(panel.GetNode());
            // Comes last, so that the panel's handles are tied before the container resolves it.
            container.AutoResolve(panel);
        });
}

/// The lock shakes, swells and is gone.
void AnimateUnlocking(Animator& unlocking) {
    auto& actions = unlocking.GetNode().AddComponent<AnimationEventActions>();
    // Keeps the lock still until the animator is enabled.
    unlocking.SetEnabled(false);
    unlocking.Seconds = 1.8f;
    unlocking.Loops = false;
    unlocking.Pose = [](Node& lock, float time) {
        // Stays 0 up to time 0.65 and reaches 1 at time 1. At 0.825 it is 0.5: the lock is half
        // transparent, its scale is 1.525 and its shake is cut by half.
        const float leaving = std::clamp((time - 0.65f) / 0.35f, 0.0f, 1.0f);
        lock.SetRotation(std::sin(time * 60) * 6 * time * (1 - leaving));
        lock.SetScale(1 + 0.6f * Eased(Ease::OutCubic, leaving));
        lock.SetAlpha(1 - leaving);
    };
    // The sound falls on the moment when the lock starts to leave, and the lock is switched off
    // when its alpha gets to 0. Change these times together with the 0.65 and 0.35 in the pose.
    unlocking.Events = {{0.65f, &AudioController::PlayBoosterAdded},
                        {1, {&actions, &AnimationEventActions::DisableObject}}};
}

Widget CityLock(MainView& view) {
    return Backed(Column({Icon("icons/lock", 160), Note({}, 44, Theme::White).Into(view.LockText)}),
                  Theme::Night.WithAlpha(0.92f), 48)
        .Pad(44)
        .Gap(16)
        .Width(640)
        .Named("CityLock")
        .Inactive()
        .With<Animator>(AnimateUnlocking)
        .Into(view.LockObject);
}

Widget CitySelector(MainView& view) {
    const auto arrow = [](const char* glyph) { return GlyphButton(glyph, Theme::Light, 104, ROUND); };
    return Row({
                   arrow("glyphs/arrow_left").Named("PrevCity").Into(view.PrevButton),
                   Backed(Row({Label({}, 54, Theme::Night).Into(view.CityName)}), Theme::Cream, ROUND, 12)
                       .Pad({32, 0, 32, 12})
                       .Size(540, 116)
                       .Named("CityName"),
                   arrow("glyphs/arrow_right").Named("NextCity").Into(view.NextButton),
               })
        .Gap(36);
}

Widget PricedButton(const char* term, ButtonStyle style, Handle<Text>& price) {
    const Widget pill =
        Backed(Amount("icons/energy", Label({}, 56).Into(price), 76), Theme::Night, ROUND).Pad({20, 10, 32, 10});
    // A button made from content doesn't style that content, so the label takes its size and ink
    // from the style by hand.
    return Button(Row({Label(term, style.FontSize, style.Ink), pill}).Gap(36), style)
        .MinSize(600)
        .MaxWidth(900)
        .Named(term);
}

}  // namespace

void BuildHomePage(Node& page, MainView& view, Container& container) {
    // The first entry is also the picture that the page starts with below.
    view.CitySprites = {"cities/city_1", "cities/city_2", "cities/city_3"};
    // The extra 2 tucks the lawn under the city's lower edge, so that no line of sky shows between
    // them.
    page.Add(Plate(Theme::Grass).DockBottom().Height(LAWN_HEIGHT + 2));
    page.Add(Art("cities/city_1").At(Anchor::Bottom, {0, LAWN_HEIGHT}).Into(view.CityImage));
    // The last argument places the lock by its middle, which comes to 410 + 440 = 850 above the
    // bottom.
    page.Add(CityLock(view).At(Anchor::Bottom, {0, LAWN_HEIGHT + 440}, Anchor::Center));
    page.Add(CitySelector(view).At(Anchor::Bottom, {0, 300}));

    // `Large` returns a copy, so the smaller text doesn't touch the theme. The height stays at
    // 184, the same as the play button's.
    ButtonStyle buyStyle = Theme::Confirm.Large();
    buyStyle.FontSize = 56;
    page.Add(PricedButton("MENU_PLAY", Theme::Primary.Large(), view.PlayButtonText)
                 .At(Anchor::Bottom, {0, 76})
                 .Into(view.PlayButton));
    // Takes the very place of the play button and starts inactive, since the two would cover each
    // other if both were shown.
    page.Add(PricedButton("MENU_BUY_ENERGY", buyStyle, view.BuyEnergyButtonText)
                 .At(Anchor::Bottom, {0, 76})
                 .Inactive()
                 .Into(view.BuyEnergyButton));

    page.Add(ProfileChip(container).At(Anchor::Top, {0, -180}));
    // Shares its height with the profile chip. Cards of 216 with margins of 40 and a chip of up to
    // 500 need a width of 1012 to stay clear of each other.
    page.Add(Group({
                       KeyCard("depot/key_metal", "icons/clock", view.MetalKey).At(Anchor::TopLeft).Named("MetalKey"),
                       KeyCard("depot/key_gold", "icons/lock", view.GoldKey).At(Anchor::TopRight).Named("GoldKey"),
                   })
                 .DockTop(180, Theme::Margin)
                 .Into(view.KeyPanel));
}

}  // namespace App
