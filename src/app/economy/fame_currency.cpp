#include "app/economy/fame_currency.h"

#include "app/economy/city_service.h"
#include "app/economy/currency_service.h"
#include "app/economy/fame_up_popup.h"
#include "app/economy/tables.h"
#include "app/player/app_events.h"
#include "app/player/prefs.h"
#include "app/player/user_data.h"
#include "app/popups/popup_factory_service.h"
#include "backend/api/tables/dravo_table_fame_item.h"
#include "base/clock.h"
#include "base/log.h"
#include "base/numbers.h"
#include "framework/events/event_dispatcher.h"
#include "platform/storage/preferences.h"
#include "services/analytics/analytics_service.h"

namespace App {

FameCurrency::FameCurrency(AnalyticsService& analyticsService, CurrencyService& currencyService,
                           IPopupFactoryService& popupFactory, CityService& cityService)
    : Currency(currencyService),
      _popupFactory(popupFactory),
      _analyticsService(analyticsService),
      _cityService(cityService) {
    EventDispatcher::AddListener<AppReadyEvent>(this, &FameCurrency::PayLeftOver);
}

int FameCurrency::FameLevel() {
    return std::clamp(Preferences::GetInt(Prefs::FAME_LEVEL, 1), 1, std::max(Tables().Fame.Count(), 1));
}

int FameCurrency::GetUserValue() const {
    return UserData::Instance().FamePoints.GetValue();
}

void FameCurrency::SetUserValue(int value) {
    UserData::Instance().FamePoints.SetValue(value);
}

int FameCurrency::GetCurrencyMaxValue() const {
    return GetUnlockedFameLevelRewards().famePoints;
}

void FameCurrency::Set(int value) {
    Log::Info("Set {0} fame", value);
    Currency::Set(value);
    CheckIfFameFullAsync();
}

void FameCurrency::Add(int value) {
    Log::Info("Add {0} fame", value);
    Currency::Add(value);
    // `Set` has started a check too, so one addition can raise the level twice.
    CheckIfFameFullAsync();
}

FameCurrency::Row FameCurrency::GetUnlockedFameLevelRewards() {
    return RewardsOnReaching(FameLevel());
}

FameCurrency::Row FameCurrency::RewardsOnReaching(int level) {
    return RowOrEmpty(Tables().Fame, "Fame", level + (IsLimited(level) ? 0 : 1));
}

bool FameCurrency::IsLimitedLevelReached() {
    return IsLimited(FameLevel());
}

bool FameCurrency::IsLimited(int level) {
    return level + 1 >= Tables().Fame.Count();
}

bool FameCurrency::IsLevelUp(int addFame) const {
    const int valueAfterAdd = SaturatingAdd(GetUserValue(), addFame);
    Log::Info("IsLevelUp? valueAfterAdd = {0}, maxValue = {1}", valueAfterAdd, GetCurrencyMaxValue());
    return !IsLimitedLevelReached() && valueAfterAdd >= GetCurrencyMaxValue();
}

int FameCurrency::GetNextFameLevelWithGoldKeyReward() {
    // Named by the level on which the key is paid, which is not the level of the row that holds it.
    const int level = FameLevel();
    for (int next = level + 1; !IsLimited(next - 1); ++next) {
        if (RewardsOnReaching(next).rewardGoldKey != 0) return next;
    }
    return level;
}

bool FameCurrency::IsNextFameLevelWithGoldKeyRewardWExist() {
    return GetNextFameLevelWithGoldKeyReward() != FameLevel();
}

Task FameCurrency::CheckIfFameFullAsync() {
    co_await Delay(300ms);
    if (IsLimitedLevelReached() || GetUserValue() < GetCurrencyMaxValue()) co_return;

    {
        // A level that has risen is never reached again, so what it pays is kept with it.
        const PreferencesBatch together;
        Preferences::SetInt(Prefs::FAME_LEVEL, FameLevel() + 1);
        OWED.Owe(Owed(GetUnlockedFameLevelRewards()));
    }
    _analyticsService.TrackFameLevelUp(UserData::Instance().GamesStarted.GetValue(), FameLevel());
    ShowFameUpPopup();
    _currencyService.CurrencyMaxValueChangedCallback.Raise(CurrencyType::FAME);
    _currencyService.LevelChangedCallback.Raise(CurrencyType::FAME, FameLevel());
}

void FameCurrency::ShowFameUpPopup() {
    // Read after the level has risen, so a level-up pays the row after its own.
    const Row rewards = GetUnlockedFameLevelRewards();
    const bool alreadyOpen = _popupFactory.IsPopupVisible<FameUpPopup>();
    const auto popup =
        _popupFactory.ShowPopup<FameUpPopup>(rewards.rewardGoldKey, rewards.rewardMoney, rewards.rewardEnergy,
                                             FameLevel(), _currencyService.GetCurrenciesGravityPoints());
    if (alreadyOpen) popup->AddLevel(rewards.rewardGoldKey, rewards.rewardMoney, rewards.rewardEnergy, FameLevel());
    popup->Popup()->HideFinished.Add(this, [this, rewards] { Pay(Owed(rewards)); });
}

OwedReward<3>::Amounts FameCurrency::Owed(const Row& rewards) {
    return {rewards.rewardMoney, rewards.rewardEnergy, rewards.rewardGoldKey};
}

void FameCurrency::Pay(const OwedReward<3>::Amounts& rewards) {
    OWED.Pay(
        rewards, [this](int money) { _currencyService.Add(CurrencyType::MONEY, money, "FameUpPopup"); },
        [this](int energy) { _currencyService.Add(CurrencyType::ENERGY, energy, "FameUpPopup"); },
        [this](int goldKeys) { _cityService.AddGoldKeyReceive(goldKeys); });
    UnlockReachedCity();
}

void FameCurrency::UnlockReachedCity() {
    if (!_cityService.IsLimitedLevelReached() && FameLevel() >= _cityService.GetFameLevelToUnlockNextCity()) {
        _cityService.ShowCityUnlocked();
    }
}

void FameCurrency::PayLeftOver() {
    if (const auto owed = OWED.LeftOver()) return Pay(*owed);
    // A payment that a listener broke off after its last part, or a level that paid nothing, owes nothing more, and
    // may never have come to the city that its level unlocks. The level and the cities unlocked are both stored, so
    // the city is still known to be due.
    UnlockReachedCity();
}

}  // namespace App
