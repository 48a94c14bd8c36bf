/*
 * Recovers energy over time from a stored stamp that marks when the current period began. Once the
 * configuration is ready, the time that has passed is credited first, and then a countdown runs
 * one period at a time. Storing a value that reaches the maximum stops the countdown; removing
 * energy to below it starts one.
 */
#include "app/economy/energy_currency.h"

#include "app/economy/countdown.h"
#include "app/economy/currency_service.h"
#include "app/player/app_config.h"
#include "app/player/user_data.h"
#include "base/numbers.h"

namespace App {
namespace {

Persistent::PersistentInt& Stamp() {
    return UserData::Instance().EnergyRefreshTS;
}

}  // namespace

EnergyCurrency::EnergyCurrency(CurrencyService& currencyService, AppConfig& appConfig)
    : Currency(currencyService), _appConfig(appConfig) {
    _appConfig.AddOnInitializedCallback({this, &EnergyCurrency::OnAppConfigInitialized});
}

int EnergyCurrency::GetUserValue() const {
    return UserData::Instance().Energy.GetValue();
}

void EnergyCurrency::SetUserValue(int value) {
    UserData::Instance().Energy.SetValue(value);
    CheckIfMaxEnergy();
}

int EnergyCurrency::GetCurrencyMaxValue() const {
    return _appConfig.EnergyMax();
}

void EnergyCurrency::Remove(int value) {
    // Only a full store begins a new period here; below the maximum one is already running, and
    // spending must not set it back.
    if (IsFull()) Stamp().SetValue(NowStamp());
    Currency::Remove(value);
    CheckIfNoMaxEnergy();
}

void EnergyCurrency::OnAppConfigInitialized() {
    CheckIfRecoveryTimeHasPassed();
    CheckIfNoMaxEnergy();
    CheckIfMaxEnergy();
}

void EnergyCurrency::CheckIfRecoveryTimeHasPassed() {
    const auto elapsed = TimeSince(Stamp().GetValue());
    const std::chrono::seconds period(_appConfig.EnergyRefreshTime());
    // Returning early leaves the stamp alone, so a period that has partly passed goes on counting.
    if (elapsed < period || IsFull()) return;

    const std::int64_t missing = std::int64_t{GetCurrencyMaxValue()} - GetUserValue();
    // With a period of 300 s, 1000 s away give 3 units, or 2 if only 2 are missing. A period of
    // zero is never divided by and fills the store.
    Add(ClampToInt(period > 0s ? std::min(elapsed / period, missing) : missing));
    // What is left of a period is not carried over.
    Stamp().SetValue(NowStamp());
}

void EnergyCurrency::CheckIfNoMaxEnergy() {
    if (!IsFull()) StartTimer();
}

void EnergyCurrency::CheckIfMaxEnergy() {
    if (IsFull()) _timerRoutine.Stop();
}

void EnergyCurrency::StartTimer() {
    _timerRoutine.Start({.Since = Stamp().GetValue(),
                         .Period = [this] { return _appConfig.EnergyRefreshTime(); },
                         .Ended = {this, &EnergyCurrency::RecoverUnit}});
}

void EnergyCurrency::RecoverUnit() {
    if (IsFull()) return;
    _currencyService.Add(CurrencyType::ENERGY, 1, "EnergyCurrency");
    // Must precede the restart, which takes its starting time from the stamp.
    Stamp().SetValue(NowStamp());
    CheckIfNoMaxEnergy();
}

}  // namespace App
