/*
 * Decides when the game's interstitials and banner may appear. Three triggers, the loaded
 * configuration, the ready application and a changed no-ads state, lead into `OnAdsStateChanged`,
 * which reads the stored preferences afresh and sets both formats from them. The triggers may
 * therefore come in any order and repeat.
 */
#include "services/ads/ad_service.h"

#include "app/player/app_events.h"
#include "app/player/prefs.h"
#include "base/log.h"
#include "base/text.h"
#include "services/service_keys.h"

namespace App {

AdService::AdService(IAdAnalyticsTracker& analyticsTracker, AppConfig& appConfig)
    : IronSourceAdService({.AppKey = std::string(ServiceKeys::AD_APP_KEY),
                           .SecondNetworkKey = std::string(ServiceKeys::AD_NETWORK_KEY)},
                          &analyticsTracker) {
    appConfig.AddOnInitializedCallback({this, &AdService::OnAppConfigInitialized});
    EventDispatcher::AddListener<AppReadyEvent>(this, &AdService::OnAppReady);
    EventDispatcher::AddListener<NoAdsStateUpdated>(this, &AdService::OnAdsStateChanged);
}

void AdService::OnAppConfigInitialized(Config& config) {
    // Dereferenced without a check, as are the formats below: the constructor leaves the three
    // enabling flags at their default of true, so each format exists.
    IInterstitialAd& interstitial = *Interstitial();
    interstitial.SetShowIntervalSeconds(
        config.GetConfigValue("adInterstitialTimeout", interstitial.ShowIntervalSeconds()));
    // Only the value 1 lets a return to the application show an interstitial; 0 or 2 turns that
    // off.
    interstitial.SetShowOnAppUnpause(config.GetConfigValue("abReturnInterstitial", 1) == 1);
    OnAdsStateChanged();
}

void AdService::OnAppReady() {
    _isAppReady = true;
    OnAdsStateChanged();
}

void AdService::OnAdsStateChanged() {
    const bool adsAllowed = Prefs::CheckAdsAllowed();
    // A missing entry reads as 1, so a new player counts as being in the tutorial.
    const int isTutorial = Preferences::GetInt(Prefs::IS_TUTORIAL, 1);

    // The allowances come before `Load` and `Show`, because the banner ignores a `Show` that
    // arrives while it is not allowed.
    Interstitial()->SetAllowed(adsAllowed && isTutorial == 0);
    Banner()->SetAllowed(adsAllowed && isTutorial == 0);
    if (isTutorial != 0) {
        Log::Info("Ads state was changed on: false, adsAllowed = {0}, isTutorial = {1}", BoolText(adsAllowed),
                  isTutorial);
    } else {
        Log::Info("Ads state was changed on: true");
    }

    // The tutorial does not count here: an interstitial loads ahead, and the banner refuses to show by itself.
    if (adsAllowed && _isAppReady) {
        Interstitial()->Load();
        Banner()->Show();
    } else {
        // Withdrawing the allowance hides nothing, hence the explicit call. It also runs while ads
        // are allowed but the application is not ready yet.
        Banner()->Hide();
    }
}

}  // namespace App
