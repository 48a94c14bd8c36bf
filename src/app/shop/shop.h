#pragma once

#include "app/popups/popup.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"
#include "framework/container/declarations.h"

namespace App {

class AppConfig;
class CurrencyService;
class IPopupFactoryService;

/// What a shop needs, wherever it stands.
struct ShopServices {
    IAdService& Ads;
    CurrencyService& Currencies;
    AppConfig& Config;
    IPopupFactoryService& Popups;
};

/// The shop's one offer: money for a rewarded advertisement. It stands on the lobby's first page and in a popup.
class Shop : public Component {
public:
    Handle<UIButton> ItemAdsBtn;
    Handle<Text> ItemAdsMoneyText;

    void Init(const ShopServices& services);

private:
    void OnAppConfigInitialized();
    void OnAdsButtonPressed();

    std::optional<ShopServices> _services;
};

/// The lobby's shop page.
class ShopView : public Component, public IRegistrable {
public:
    Handle<Shop> Content;

    void Init(const ShopServices& services) { Content->Init(services); }
};

/// Wires the lobby's shop page.
class ShopService : public Object {
public:
    using Inject = Dependencies<IAdService, CurrencyService, AppConfig, IPopupFactoryService>;
    ShopService(IAdService& adService, CurrencyService& currencyService, AppConfig& appConfig,
                IPopupFactoryService& popupFactory)
        : _services{adService, currencyService, appConfig, popupFactory} {}

    void Construct(ShopView& shopView) { shopView.Init(_services); }

private:
    ShopServices _services;
};

/// The shop as a popup. The round is paused while it is open.
class ShopPopup : public PopupOf<class ShopPopupView> {
public:
    using Inject = ShopService::Inject;
    ShopPopup(IAdService& adService, CurrencyService& currencyService, AppConfig& appConfig,
              IPopupFactoryService& popupFactory)
        : _services{adService, currencyService, appConfig, popupFactory} {}

    void Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) override;
    void Hide() override;

private:
    ShopServices _services;
};

class ShopPopupView : public PopupViewOf<ShopPopup> {
public:
    Handle<Shop> Content;
    Handle<UIButton> BackButton;

    void InitShop(const ShopServices& services) { Content->Init(services); }

private:
    void Start() override;
};

}  // namespace App
