/*
 * Routes a request to the currency object of its type and raises the change signal afterwards, so
 * listeners already find the new value stored.
 */
#include "app/economy/currency_service.h"

#include "base/log.h"

namespace App {

// The signals are declared ahead of the currencies, so they exist by the time these receive
// `*this`; `_currencyView` is declared after them and does not.
CurrencyService::CurrencyService(AnalyticsService& analyticsTracker, AppConfig& appConfig,
                                 IPopupFactoryService& popupFactory, CityService& cityService)
    : FameCurrency(analyticsTracker, *this, popupFactory, cityService),
      EnergyCurrency(*this, appConfig),
      MoneyCurrency(*this) {}

void CurrencyService::Construct(CurrencyView& currencyView) {
    _currencyView = currencyView;
}

Currency* CurrencyService::GetCurrency(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::MONEY: return &MoneyCurrency;
        case CurrencyType::ENERGY: return &EnergyCurrency;
        case CurrencyType::FAME: return &FameCurrency;
    }
    Log::Error("Unknown type of currency");
    return nullptr;
}

void CurrencyService::Add(CurrencyType currencyType, int value, std::string_view, Origin position) {
    Of(currencyType).Add(value);
    CurrencyValueChangedCallback.Raise(currencyType, GetUserValue(currencyType), position);
}

void CurrencyService::Remove(CurrencyType currencyType, int value, std::string_view, Origin position) {
    Of(currencyType).Remove(value);
    // Reads the value back, since the stored result can differ from plain arithmetic: removing 8
    // from 5 reports 0.
    CurrencyValueChangedCallback.Raise(currencyType, GetUserValue(currencyType), position);
}

void CurrencyService::Set(CurrencyType currencyType, int value, Origin position) {
    Of(currencyType).Set(value);
    // Reports the argument itself, which relies on the currency's `Set` storing it unaltered.
    CurrencyValueChangedCallback.Raise(currencyType, value, position);
}

int CurrencyService::GetUserValue(CurrencyType currencyType) {
    return Of(currencyType).GetUserValue();
}

int CurrencyService::GetCurrencyMaxValue(CurrencyType currencyType) {
    return Of(currencyType).GetCurrencyMaxValue();
}

}  // namespace App
