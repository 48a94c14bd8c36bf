#pragma once

#include "app/economy/countdown.h"
#include "app/economy/currency.h"

namespace App {

class AppConfig;

/// What a round costs. It recovers a unit each period up to a maximum, also while the game is closed; bought and won
/// energy may go above that.
class EnergyCurrency : public Currency {
public:
    EnergyCurrency(CurrencyService& currencyService, AppConfig& appConfig);

    int GetUserValue() const override;
    void SetUserValue(int value) override;
    int GetCurrencyMaxValue() const override;
    void Remove(int value) override;

private:
    void OnAppConfigInitialized();
    void CheckIfRecoveryTimeHasPassed();
    void CheckIfNoMaxEnergy();
    void CheckIfMaxEnergy();
    void StartTimer();
    void RecoverUnit();
    bool IsFull() const { return GetUserValue() >= GetCurrencyMaxValue(); }

    Countdown _timerRoutine;
    AppConfig& _appConfig;
};

}  // namespace App
