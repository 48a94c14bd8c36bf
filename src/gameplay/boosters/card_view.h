#pragma once

#include <optional>

#include "app/player/app.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "framework/scheduler/routine.h"
#include "gameplay/game_types.h"
#include "gameplay/stock/stock_services.h"
#include "services/ads/ad_events.h"

namespace App {

/// One way to get boosters of a type. One of them is used at once, which closes the panel.
class CardView : public Component {
public:
    Handle<UIButton> UiButton;
    Handle<Text> ValueText;
    Handle<Text> PriceText;
    /// Covers the card while it cannot be bought.
    Handle<Node> Disabled;

protected:
    void Init(const StockServices& services, BoosterType type, int value, int price);
    void SetAvailable(bool available);

    /// `buyMethod` is for analytics.
    void IncreaseBoosterCount(const std::string& buyMethod);

    virtual void OnPressed() = 0;

    std::optional<StockServices> _services;
    BoosterType _boosterType = BoosterType::BLOCK;

private:
    void OnButtonPressed();

    int _value = 0;
};

/// Boosters for money. Whether the player has enough is checked each time the card is shown.
class MoneyCardView : public CardView {
public:
    void Init(const StockServices& services, BoosterType type, int moneyValue, int price);

private:
    void OnEnable() override;
    void OnPressed() override;

    int _price = 0;
};

/// Boosters for a rewarded advertisement. They arrive when it has left the screen.
class AdsCardView : public CardView {
public:
    void Init(const StockServices& services, BoosterType type, int adsValue) {
        CardView::Init(services, type, adsValue, 0);
    }

    static std::string_view GetReward(BoosterType type);

private:
    void OnPressed() override;
    void OnRewardedAdResult(const RewardedAdResultEvent& event);
    Routine AdClosedWaitRoutine();
};

}  // namespace App
