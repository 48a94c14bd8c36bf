/*
 * Ties a counter to the currency service's signals for as long as the component is enabled.
 * Changes made while it is disabled go unheard, so enabling first shows the present value and then
 * subscribes. The signals carry all currencies, and the handlers drop those of another type.
 */
#include "app/economy/currency_ui.h"

#include "app/economy/currency_service.h"

namespace App {

void CurrencyUi::Init(CurrencyService& currencyService) {
    _currencyService = currencyService;
    // An enabling that came before the service was known returned without subscribing, so it is
    // made up for here.
    if (IsRunning()) OnEnable();
}

void CurrencyUi::OnEnable() {
    if (!_currencyService) return;
    // Reading the flag also clears it, so it covers a single enabling.
    if (std::exchange(NoAnimationWhenEnabled, false)) {
        ShowAtOnce();
    } else {
        OnCurrencyCountChanged(Type, _currencyService->GetUserValue(Type), std::nullopt);
    }
    _currencyService->CurrencyValueChangedCallback.Add(this, &CurrencyUi::OnCurrencyCountChanged);

    if (!WithoutMaxValue) {
        _currencyService->CurrencyMaxValueChangedCallback.Add(this, &CurrencyUi::OnCurrencyMaxCountChanged);
        OnCurrencyMaxCountChanged(Type);
    }
    if (LevelText) {
        _currencyService->LevelChangedCallback.Add(this, &CurrencyUi::OnLevelChanged);
        OnLevelChanged(CurrencyType::FAME, FameCurrency::FameLevel());
    }
}

void CurrencyUi::OnDisable() {
    if (!_currencyService) return;
    _currencyService->CurrencyValueChangedCallback.Remove(this, &CurrencyUi::OnCurrencyCountChanged);
    _currencyService->CurrencyMaxValueChangedCallback.Remove(this, &CurrencyUi::OnCurrencyMaxCountChanged);
    _currencyService->LevelChangedCallback.Remove(this, &CurrencyUi::OnLevelChanged);
}

void CurrencyUi::OnCurrencyCountChanged(CurrencyType currencyType, int value, std::optional<Vec2> position) {
    if (!Counter || currencyType != Type) return;
    // This text jumps to the new value while the counter may still be counting or waiting for a
    // label to land.
    if (CurrentValue) CurrentValue->SetText(std::to_string(value));
    position ? Counter->SetValue(value, *position) : Counter->SetValue(value, false);
}

void CurrencyUi::OnCurrencyMaxCountChanged(CurrencyType currencyType) {
    // Null both for an empty `Counter` and for a plain widget, which has no maximum to show.
    auto* progress = dynamic_cast<CurrencyProgessorWidget*>(Counter.Get());
    if (!progress || currencyType != Type) return;
    progress->SetMaxValue(_currencyService->GetCurrencyMaxValue(Type));
    ShowAtOnce();
}

void CurrencyUi::OnLevelChanged(CurrencyType currencyType, int value) {
    if (!Counter || currencyType != Type) return;
    LevelText->SetText(std::to_string(value));
    ShowAtOnce();
}

void CurrencyUi::ShowAtOnce() {
    if (Counter) Counter->SetValueInstantly(_currencyService->GetUserValue(Type));
}

}  // namespace App
