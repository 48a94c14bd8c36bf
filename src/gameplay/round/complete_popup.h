#pragma once

#include "app/economy/currency_view.h"
#include "app/popups/popup.h"
#include "base/task.h"
#include "engine/scene/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "framework/container/declarations.h"

namespace App {

class CityService;
class CurrencyService;
class LobbyService;

/// Shows what the finished building is worth, and pays it as it closes. Takes the height and the `GravityPoints`.
class CompletePopup : public PopupOf<class CompletePopupView> {
public:
    using Inject = Dependencies<CurrencyService, CityService, LobbyService>;
    CompletePopup(CurrencyService& currencyService, CityService& cityService, LobbyService& lobbyService)
        : _currencyService(currencyService), _cityService(cityService), _lobbyService(lobbyService) {}

    void Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) override;
    void ReceiveRewards();

private:
    void GetCityRewards(int height);

    CurrencyService& _currencyService;
    CityService& _cityService;
    LobbyService& _lobbyService;
    int _famePoints = 0;
    int _money = 0;
};

class CompletePopupView : public PopupViewOf<CompletePopup> {
public:
    Handle<UIButton> CloseButton;
    Handle<Text> FameText;
    Handle<Text> MoneyText;
    /// The two icons, each a layer of its own, and the order that lifts them over everything in flight.
    Handle<Canvas> MoneyImage;
    Handle<Canvas> FameImage;
    int FlyingOrder = 0;

    void SetCurrencies(GravityPoints currenciesGravityPos, CurrencyService& currencyService);
    void SetRewards(int famePoints, int money);

    static void TweenValue(const Handle<Text>& textfield, int startValue, int endValue, float duration);

private:
    void Start() override;
    Task ShowAnim();
    void TweenCurrencyIcon(Canvas& icon, Vec2 endPos) const;

    GravityPoints _currenciesGravityPos;
    Handle<CurrencyService> _currencyService;
};

}  // namespace App
