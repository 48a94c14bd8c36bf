#pragma once

#include "app/economy/currency.h"
#include "app/economy/owed_reward.h"
#include "app/player/prefs.h"
#include "base/task.h"

namespace Velmor::Dravo::Api {
struct DravoTableFameItem;
}  // namespace Velmor::Dravo::Api

namespace App {

class AnalyticsService;
class CityService;
class IPopupFactoryService;

/// The player's long-term progress. Points that reach the next level's threshold raise the level, whose popup pays
/// money, energy and gold keys and may unlock a city.
class FameCurrency : public Currency {
public:
    using Row = Dravo::Api::DravoTableFameItem;

    /// A level-up's money, energy and gold keys, owed from the moment the level rises until its popup has closed.
    static constexpr OwedReward<3> OWED{"fame rewards",
                                        {Prefs::OWED_FAME_MONEY, Prefs::OWED_FAME_ENERGY, Prefs::OWED_FAME_GOLD_KEYS}};

    FameCurrency(AnalyticsService& analyticsService, CurrencyService& currencyService,
                 IPopupFactoryService& popupFactory, CityService& cityService);

    /// From 1, and within the table whatever is stored.
    static int FameLevel();

    int GetUserValue() const override;
    void SetUserValue(int value) override;

    /// The points at which the next level is reached.
    int GetCurrencyMaxValue() const override;
    void Set(int value) override;
    void Add(int value) override;

    /// The next level's row, or at the limit the present one's.
    static Row GetUnlockedFameLevelRewards();

    /// The table's last row is never reached.
    static bool IsLimitedLevelReached();
    bool IsLevelUp(int addFame) const;

    /// The next level whose level-up pays a gold key; the present level when there is no such level.
    static int GetNextFameLevelWithGoldKeyReward();
    static bool IsNextFameLevelWithGoldKeyRewardWExist();

private:
    /// What the level-up to `level` pays: the next level's row, or at the limit its own.
    static Row RewardsOnReaching(int level);
    static bool IsLimited(int level);

    static OwedReward<3>::Amounts Owed(const Row& rewards);

    Task CheckIfFameFullAsync();
    void ShowFameUpPopup();
    /// Pays `rewards` and takes them off `OWED`, then unlocks the next city when the level has come to it.
    void Pay(const OwedReward<3>::Amounts& rewards);
    void UnlockReachedCity();
    /// At a start: what an earlier run owed, and a city that its level reached and that it did not come to unlock.
    void PayLeftOver();

    IPopupFactoryService& _popupFactory;
    AnalyticsService& _analyticsService;
    CityService& _cityService;
};

}  // namespace App
