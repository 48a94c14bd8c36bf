#pragma once

#include "app/player/app.h"
#include "framework/config/config.h"

namespace App {

/// The game's settings in the remote configuration. Each is read when it is asked for, and is 0 or false if missing.
class AppConfig : public Config {
public:
    AppConfig();

    int StartMoney() const { return Int("startMoney"); }

    int EnergyMax() const { return Int("energyMax"); }
    /// Seconds for each unit.
    int EnergyRefreshTime() const { return Int("energyRefreshTime"); }
    int EnergyBuyPrice() const { return Int("energyBuyPrice"); }
    int EnergyBuyCount() const { return Int("energyBuyCount"); }

    /// Seconds between free metal keys, and between metal boxes for an advertisement.
    int KeyMetalDuration() const { return Int("keyMetalDuration"); }
    int KeyMetalAdTimeout() const { return Int("keyMetalAdTimeout"); }
    int KeyMetalPrice() const { return Int("keyMetalPrice"); }
    int KeyGoldPrice() const { return Int("keyGoldPrice"); }

    /// The bounds of the wait before a random event.
    int EventTimeoutMin() const { return Int("eventTimeoutMin"); }
    int EventTimeoutMax() const { return Int("eventTimeoutMax"); }

    /// What an event charges to raise a skill, by its present level; a level past the end has no price. Unlike the
    /// rest this is read once, at initialisation, and is empty until then.
    const std::vector<int>& EventLevelupPrice() const { return _eventLevelupPrice; }
    void SetEventLevelupPrice(std::vector<int> prices) { _eventLevelupPrice = std::move(prices); }

    int BoosterBlockBuyPrice() const { return Int("boosterBlockBuyPrice"); }
    int BoosterBlockBuyCount() const { return Int("boosterBlockBuyCount"); }
    int BoosterBlockAdCount() const { return Int("boosterBlockAdCount"); }
    int BoosterRotateBuyPrice() const { return Int("boosterRotateBuyPrice"); }
    int BoosterRotateBuyCount() const { return Int("boosterRotateBuyCount"); }
    int BoosterRotateAdCount() const { return Int("boosterRotateAdCount"); }
    int BoosterDeleteBuyPrice() const { return Int("boosterDeleteBuyPrice"); }
    int BoosterDeleteBuyCount() const { return Int("boosterDeleteBuyCount"); }
    int BoosterDeleteAdCount() const { return Int("boosterDeleteAdCount"); }

    bool ScaffoldUnlimited() const { return Flag("ab_scaffold_unlimited"); }

    int AdRewardMoney() const { return Int("adRewardMoney"); }
    /// In seconds.
    int AdRewardTime() const { return Int("adRewardTime"); }
    int GetAdRewardCoins() const { return 1; }
    bool GetAdOnAppUnpauseEnabled() const { return Int("abReturnInterstitial") > 0; }
    bool GetAdOnAppUnpauseConditionEnabled() const { return Flag("ad_unpause_condition"); }

    bool GetNotificationsD0Enabled() const { return false; }
    bool GetDravoTablesUpdateEnabled() const { return Flag("dravo_tables_update_enabled"); }
    bool GetFacebookButtonEnabled() const { return Flag("fb_bt_active"); }
    bool GetTutorialEnabled() const { return Flag("tutorial"); }

private:
    int Int(std::string_view key) const { return GetConfigValue(key, 0); }
    bool Flag(std::string_view key) const { return GetConfigValue(key, false); }

    void OnInitialized();

    std::vector<int> _eventLevelupPrice;
};

}  // namespace App
