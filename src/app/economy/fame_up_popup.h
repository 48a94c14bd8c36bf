#pragma once

#include "app/economy/currency_view.h"
#include "app/popups/popup.h"
#include "base/task.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"

namespace App {

/// Shows a new fame level and what it pays. Takes gold keys, money, energy, the level and the `GravityPoints`.
class FameUpPopup : public PopupOf<class FameUpPopupView> {
public:
    void Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) override;

    /// A further level-up while the popup is open: its rewards join those shown.
    void AddLevel(int goldKeys, int money, int energy, int fameLevel);

private:
    int _goldKeys = 0;
    int _money = 0;
    int _energy = 0;
};

class FameUpPopupView : public PopupViewOf<FameUpPopup> {
public:
    /// One kind of reward, which shows only when there is some.
    struct Reward {
        Handle<Node> Holder;
        Handle<Node> Icon;
        Handle<Text> Amount;

        void Set(int value) const;
    };

    Handle<UIButton> CloseButton;
    Handle<Text> FameLevelText;
    Reward GoldKey;
    Reward Money;
    Reward Energy;

    void SetGravityPoints(GravityPoints points) { _currenciesGravityPos = points; }

private:
    void Start() override;
    Task ShowAnim();
    static void TweenCurrencyIcon(Node& icon, Vec2 endPos);

    GravityPoints _currenciesGravityPos;
};

}  // namespace App
