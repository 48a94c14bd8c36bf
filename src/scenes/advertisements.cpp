/*
 * Shows a full-screen advertisement card and a banner strip through the `IAdPresenter` interface.
 * `AddAdvertisements` builds the hidden banner once, whereas `ShowCard` builds a new card each
 * time and `HideCard` destroys it. `ShowSecondsLeft` and `HideCard` work on the handles that
 * `ShowCard` filled, so they need a card to be up.
 */
#include "scenes/advertisements.h"

#include "base/format.h"
#include "engine/application.h"
#include "engine/locale/localization.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "platform/sdk/ad_presenter.h"
#include "scenes/kit/kit.h"

namespace App {
namespace {

// The padding follows the text: size 40 gets 28 at the sides and 8 above and below.
Widget Mark(float fontSize) {
    return Backed(Row({Label("AD_MARK", fontSize, Theme::Night)}), Theme::Amber, ROUND)
        .Pad(fontSize * 0.7f, fontSize * 0.2f);
}

class AdPresenter : public Component, public IAdPresenter {
public:
    // Filled by `AddAdvertisements` when the strip is built.
    Handle<Node> Banner;

    void ShowCard(bool rewarded, Callback<> close) override {
        Handle<UIButton> closeButton;
        _card = GetNode().Add(
            Backed(Column({
                       Mark(40),
                       Art("screens/advertisement").Size(896, 616),
                       Title("AD_TITLE"),
                       Note("AD_NOTE", 44, Theme::White),
                       Backed(Amount("icons/gift", Label().Into(_status)), Theme::Night, ROUND)
                           .Pad(40, 20)
                           .Named("Status")
                           .Into(_statusPill),
                       CloseCross().At(Anchor::TopRight, {-Theme::Margin, -Theme::Margin}).Into(closeButton),
                   }),
                   Theme::Teal.Darker(0.25f), 0)
                .Gap(48)
                .Pad(90)
                .Stretch()
                .Named("Advertisement")
                .Pointer(PointerRole::Blocks));
        // The pill is built for every card, so that `_status` is there for `ShowSecondsLeft`;
        // without a reward it is only hidden.
        _statusPill->SetActive(rewarded);
        closeButton->Clicked.Add(close);
        // `HideCard` takes this back, so each card shown needs its one call.
        Application::SetCovered(true);
    }

    void ShowSecondsLeft(int seconds) override {
        _status->SetText(Format(Localization::Translate(seconds > 0 ? "AD_REWARD_IN" : "AD_REWARD_EARNED"), seconds));
    }

    void HideCard() override {
        // Hidden first, so that the card is out of sight whenever the destruction takes effect.
        _card->SetActive(false);
        _card->Destroy();
        Application::SetCovered(false);
    }

    void SetBannerVisible(bool visible) override { Banner->SetActive(visible); }

private:
    void Awake() override {
        Scenes::KeepAcrossLoads(GetNode());
        Install(*this);
    }

    Handle<Node> _card;
    Handle<Node> _statusPill;
    Handle<Text> _status;
};

}  // namespace

void AddAdvertisements(Node& root) {
    Node& node = root.Add(Group().Stretch().Named("Advertising").Layer(Layers::Advertisements));
    const Widget strip = Row({Mark(24), Icon("icons/helmet", 68), Label("AD_TITLE", 38)}).Gap(24).Pad(Theme::Margin, 0);
    // The presenter sits on the outer node, not on the strip, so that hiding the banner does not
    // switch off the presenter. It is added before the strip is, because `Into` needs its handle.
    node.Add(Backed(strip, Theme::Teal.Darker(0.25f), 0)
                 .DockBottom()
                 .Height(Theme::BannerHeight)
                 .Named("Banner")
                 .Pointer(PointerRole::Blocks)
                 .Inactive()
                 .Into(node.AddComponent<AdPresenter>().Banner));
}

}  // namespace App
