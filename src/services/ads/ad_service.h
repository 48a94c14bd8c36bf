/*
 * Puts the game's own rules on top of the mediated advertisement formats and names the rewards a
 * rewarded show can bring. The names travel as plain text: a caller passes one to the rewarded
 * format's `Show` and finds it again in the callback and in `RewardedAdResultEvent`. As every
 * listener hears every result, each has to compare the name before it acts.
 */
#pragma once

#include "app/player/app_config.h"
#include "framework/container/declarations.h"
#include "services/ads/iron_source_ad_service.h"

namespace App {

/// The game's advertising policy: interstitials and the banner need the accepted privacy policy, no no-ads flag and a
/// finished tutorial. Rewarded advertisements are always on offer.
class AdService : public IronSourceAdService, public IContainerApplicationPauseListener {
public:
    /// The endings by which the booster cards and the event popup know their own results.
    static constexpr std::string_view BOOSTER_REWARD = "BoosterReward";
    static constexpr std::string_view CASE_REWARD = "CaseReward";

    // Must keep ending in "BoosterReward", with that capital B: "blockBoosterReward" fits
    // `BOOSTER_REWARD`, while a name such as "boosterRewardBlock" would not.
    static constexpr std::string_view BLOCK_BOOSTER_REWARD = "blockBoosterReward";
    static constexpr std::string_view ROTATION_BOOSTER_REWARD = "rotationBoosterReward";
    static constexpr std::string_view DELETE_BOOSTER_REWARD = "deleteBoosterReward";

    static constexpr std::string_view PLAN_ERROR_CASE_REWARD = "planErrorCaseReward";
    static constexpr std::string_view STRIKE_CASE_REWARD = "strikeCaseReward";
    static constexpr std::string_view LOGISTICS_CASE_REWARD = "logisticsCaseReward";
    static constexpr std::string_view TAXES_CASE_REWARD = "taxesCaseReward";
    // The number stands before "CaseReward" in the text, though after it in the constant's name,
    // so that the ending still fits `CASE_REWARD`.
    static constexpr std::string_view TRAINING_CASE1_REWARD = "training1CaseReward";
    static constexpr std::string_view TRAINING_CASE2_REWARD = "training2CaseReward";
    static constexpr std::string_view PARTNERS_CASE_REWARD = "partnersCaseReward";
    static constexpr std::string_view GREAT_DEAL_CASE1_REWARD = "greatDeal1CaseReward";
    static constexpr std::string_view GREAT_DEAL_CASE2_REWARD = "greatDeal2CaseReward";

    // These five end in neither shared ending, so they have to be matched by their full names.
    static constexpr std::string_view ENERGY_REWARD = "energyReward";
    static constexpr std::string_view COMPLETE_BUILDING_REWARD = "completeBuildingReward";
    static constexpr std::string_view EXTRA_TIME_REWARD = "extraTimeReward";
    static constexpr std::string_view METAL_KEY_REWARD = "metalKeyReward";
    static constexpr std::string_view AD_SHOP_REWARD = "adShopReward";

    using Inject = Dependencies<IAdAnalyticsTracker, AppConfig>;
    AdService(IAdAnalyticsTracker& analyticsTracker, AppConfig& appConfig);

    // The qualified call matters: without the base's name this method would call itself without
    // end.
    void OnApplicationPause(bool pause) override { IronSourceAdService::OnApplicationPause(pause); }

private:
    void OnAppConfigInitialized(Config& config);
    void OnAppReady();
    void OnAdsStateChanged();

    // Set once by `OnAppReady` and not cleared again.
    bool _isAppReady = false;
};

}  // namespace App
