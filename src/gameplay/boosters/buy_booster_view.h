#pragma once

#include "engine/scene/canvas.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_view.h"
#include "gameplay/boosters/card_view.h"

namespace App {

class BuyBoosterView;

/// The two cards of one booster type. Each group closes the panel after any booster's advertisement, so that the
/// panel hides once for each group.
class BoosterCardView : public Component {
public:
    BoosterType Type = BoosterType::BLOCK;
    Handle<MoneyCardView> MoneyCard;
    Handle<AdsCardView> AdsCard;

    /// Reads the type's counts and price from the configuration, once.
    void Init(const StockServices& services, BuyBoosterView& panel);

    void ShowCards() { GetNode().SetActive(true); }
    void HideCards() { GetNode().SetActive(false); }

private:
    void OnRewardedAdResult(const RewardedAdResultEvent& event);
    Routine AdClosedWaitRoutine();

    IAdService* _ads = nullptr;
    Handle<BuyBoosterView> _panel;
};

/// Sells a booster of which the player has none left. The round is paused while it is shown.
class BuyBoosterView : public Component {
public:
    static constexpr float OVERLAY_ALPHA = 0.4f;

    Handle<UIView> UiView;
    std::vector<Handle<BoosterCardView>> CardGroups;
    /// The dim background, and the button that it is.
    Handle<Graphic> OverlayImage;
    Handle<UIButton> OverlayButton;
    /// Lifted over the panel while it is there, and otherwise in the layer of its screen, which another screen may
    /// cover: the booster buttons, whose second press closes the panel and whose others offer another booster.
    Handle<Canvas> InReach;

    /// `dismiss` hears a press on the background.
    void Init(const StockServices& services, const Callback<>& dismiss);

    bool IsVisible() const { return _isVisible; }
    void ShowView(BoosterType type);
    void HideView();

private:
    void OnEnable() override;
    void OnDisable() override;
    void FadeOverlay(float alpha);

    bool _isVisible = false;
    Tween _fade;
};

}  // namespace App
