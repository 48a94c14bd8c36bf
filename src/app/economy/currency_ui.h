#pragma once

#include <optional>

#include "app/economy/currency.h"
#include "app/economy/currency_widget.h"
#include "engine/ui/ui_button.h"

namespace App {

/// Keeps a counter showing one currency. It listens only while it is enabled, and reads everything afresh each time.
class CurrencyUi : public Component {
public:
    Handle<CurrencyWidget> Counter;
    Handle<UIButton> Button;
    Handle<Text> LevelText;
    /// If set, gets the plain value at every change, also above the maximum.
    Handle<Text> CurrentValue;
    CurrencyType Type = CurrencyType::MONEY;
    bool WithoutMaxValue = false;

    /// The next enabling shows the value at once instead of counting to it.
    bool NoAnimationWhenEnabled = false;

    void Init(CurrencyService& currencyService);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnCurrencyCountChanged(CurrencyType currencyType, int value, std::optional<Vec2> position);
    void OnCurrencyMaxCountChanged(CurrencyType currencyType);
    void OnLevelChanged(CurrencyType currencyType, int value);
    void ShowAtOnce();

    Handle<CurrencyService> _currencyService;
};

}  // namespace App
