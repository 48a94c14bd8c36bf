#pragma once

#include <optional>
#include <string_view>

#include "app/economy/currency_view.h"
#include "app/economy/energy_currency.h"
#include "app/economy/fame_currency.h"
#include "base/signal.h"
#include "framework/container/declarations.h"

namespace App {

/// The one door to the player's money, energy and fame. It tells its listeners of every change made through it.
class CurrencyService : public Object {
public:
    /// Where on the screen a gain was made; the counter flies a "+N" label from there.
    using Origin = std::optional<Vec2>;

    using Inject = Dependencies<AnalyticsService, AppConfig, IPopupFactoryService, CityService>;
    CurrencyService(AnalyticsService& analyticsTracker, AppConfig& appConfig, IPopupFactoryService& popupFactory,
                    CityService& cityService);

    void Construct(CurrencyView& currencyView);

    Signal<CurrencyType, int, Origin> CurrencyValueChangedCallback;
    Signal<CurrencyType> CurrencyMaxValueChangedCallback;
    Signal<CurrencyType, int> LevelChangedCallback;

    App::FameCurrency FameCurrency;
    App::EnergyCurrency EnergyCurrency;
    App::MoneyCurrency MoneyCurrency;

    /// None for a number that is no `CurrencyType`.
    Currency* GetCurrency(CurrencyType currencyType);

    /// `location` only says, to the reader of the call, who pays or charges.
    void Add(CurrencyType currencyType, int value, std::string_view location, Origin position = {});
    void Remove(CurrencyType currencyType, int value, std::string_view location, Origin position = {});
    void Set(CurrencyType currencyType, int value, Origin position = {});

    int GetUserValue(CurrencyType currencyType);
    int GetCurrencyMaxValue(CurrencyType currencyType);
    bool IsLevelUp(int addFame) const { return FameCurrency.IsLevelUp(addFame); }

    GravityPoints GetCurrenciesGravityPoints() const { return _currencyView->GetCurrenciesGravityPoints(); }

private:
    Currency& Of(CurrencyType currencyType) { return *Handle<Currency>(GetCurrency(currencyType)); }

    Handle<CurrencyView> _currencyView;
};

}  // namespace App
