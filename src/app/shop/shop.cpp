/*
 * Offers money for a rewarded advertisement, and pauses the round while the shop popup is open.
 * Shop::Init keeps the services and waits for the configuration; the button is wired and priced
 * after that. ShopPopup passes its services through its view to the same Shop component that the
 * lobby page uses.
 */
#include "app/shop/shop.h"

#include "app/economy/currency_service.h"
#include "app/economy/rewarded_offer.h"
#include "app/player/app_config.h"
#include "framework/events/event_dispatcher.h"
#include "gameplay/game_events.h"
#include "services/ads/ad_service.h"

namespace App {

void Shop::Init(const ShopServices& services) {
    // Kept before the callback is registered, since the callback reads it. ShopServices holds
    // references and cannot be assigned, hence emplace.
    _services.emplace(services);
    services.Config.AddOnInitializedCallback({this, &Shop::OnAppConfigInitialized});
}

void Shop::OnAppConfigInitialized() {
    ItemAdsBtn->PointerDown.Add(this, &Shop::OnAdsButtonPressed);
    ItemAdsMoneyText->SetText(std::to_string(_services->Config.AdRewardMoney()));
}

void Shop::OnAdsButtonPressed() {
    // The payment belongs to the currency service, as a popup's shop may be gone when the reward comes.
    const Callback<> pay(&_services->Currencies, [services = *_services] {
        // The amount is read when the reward is paid, not when the button is pressed.
        services.Currencies.Add(CurrencyType::MONEY, services.Config.AdRewardMoney(), "Shop");
    });
    RewardedOffer{AdService::AD_SHOP_REWARD, "Shop", false, pay}.Show(_services->Ads, _services->Popups);
}

void ShopPopup::Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) {
    BasePopup::Init(view, popup, args);
    GetView()->InitShop(_services);
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = true});
}

void ShopPopup::Hide() {
    BasePopup::Hide();
    // Matches the pause sent from Init; each opening needs this second event for the round to go
    // on.
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = false});
}

void ShopPopupView::Start() {
    BackButton->PointerDown.Add(this, &ShopPopupView::HidePopup);
}

}  // namespace App
