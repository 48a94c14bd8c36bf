/*
 * Connects the three advertisement formats to the mediation SDK. The SDK's events go to handlers,
 * and the `Internal` methods turn requests into SDK calls. The two fullscreen formats subscribe in
 * their constructors and leave their state to the base classes and the SDK. The banner subscribes
 * at initialization and keeps a loaded flag of its own, because it may be asked to show before it
 * has loaded and has to retry failed loads.
 */
#include "services/ads/mediated_ads.h"

#include "platform/sdk/ad_mediation_sdk.h"
#include "platform/sdk/sdk.h"

namespace Velmor::Framework {
namespace {

constexpr auto INTERSTITIAL = IAdMediationSdk::Format::Interstitial;
constexpr auto REWARDED = IAdMediationSdk::Format::Rewarded;
constexpr Duration BANNER_RELOAD_DELAY = 5s;

IAdMediationSdk& Mediation() {
    return Sdk<IAdMediationSdk>::Get();
}

}  // namespace

IronSourceInterstitialAd::IronSourceInterstitialAd(IAdAnalyticsTracker* analyticsTracker)
    : AbstractInterstitialAd(analyticsTracker) {
    // Subscribed at construction, so the handlers are in place before the service starts the SDK.
    auto& events = Mediation().InterstitialEvents;
    events.Ready.Add(this, &IronSourceInterstitialAd::OnAdLoaded);
    events.LoadFailed.Add(this, &IronSourceInterstitialAd::OnAdLoadFailed);
    events.Opened.Add(this, &IronSourceInterstitialAd::OnAdOpened);
    events.ShowFailed.Add(this, &IronSourceInterstitialAd::OnAdShowFailed);
    events.Closed.Add(this, &IronSourceInterstitialAd::OnAdClosed);
}

bool IronSourceInterstitialAd::InternalGetReady() const {
    return Mediation().IsReady(INTERSTITIAL);
}

void IronSourceInterstitialAd::InternalLoad() {
    Mediation().Load(INTERSTITIAL);
}

void IronSourceInterstitialAd::InternalShow() {
    Mediation().Show(INTERSTITIAL);
}

IronSourceRewardedAd::IronSourceRewardedAd(IInterstitialAd* interstitialAd, IAdAnalyticsTracker* analyticsTracker)
    : AbstractRewardedAd(interstitialAd, analyticsTracker) {
    auto& events = Mediation().RewardedEvents;
    events.Opened.Add(this, &IronSourceRewardedAd::OnAdOpened);
    events.Closed.Add(this, &IronSourceRewardedAd::OnAdClosed);
    // Either of two events, `Ready` or `Available`, counts as a finished load, so `OnAdLoaded` has
    // to bear being called for both.
    events.Ready.Add(this, &IronSourceRewardedAd::OnAdLoaded);
    events.Available.Add(this, &IronSourceRewardedAd::OnAdLoaded);
    events.LoadFailed.Add(this, &IronSourceRewardedAd::OnAdLoadFailed);
    events.ShowFailed.Add(this, &IronSourceRewardedAd::OnAdShowFailed);
    events.Rewarded.Add(this, &IronSourceRewardedAd::OnAdRewarded);
    events.Clicked.Add(this, &IronSourceRewardedAd::OnAdClicked);
}

bool IronSourceRewardedAd::InternalGetReady() const {
    return Mediation().IsReady(REWARDED);
}

void IronSourceRewardedAd::InternalLoad() {
    Mediation().Load(REWARDED);
}

void IronSourceRewardedAd::InternalShow() {
    Mediation().Show(REWARDED);
}

void IronSourceBannerAd::InternalInit() {
    // The listeners come before the first `Load`, whose result they have to catch. A second call
    // would add them again.
    Mediation().BannerLoaded.Add(this, &IronSourceBannerAd::OnLoaded);
    Mediation().BannerLoadFailed.Add(this, &IronSourceBannerAd::OnLoadFailed);
    Load();
}

void IronSourceBannerAd::Load() {
    Mediation().LoadBanner(IAdMediationSdk::BannerSize::Smart, IAdMediationSdk::BannerPosition::Bottom);
}

void IronSourceBannerAd::InternalShow() {
    // Without a loaded banner this only asks for one; `OnLoaded` then displays it, provided it is
    // still wanted.
    _loaded ? Mediation().DisplayBanner() : Load();
}

void IronSourceBannerAd::InternalHide() {
    Mediation().HideBanner();
}

void IronSourceBannerAd::OnLoaded() {
    _loaded = true;
    if (_analyticsTracker) _analyticsTracker->TrackBannerAdLoaded();
    // The banner may have been hidden while it was loading, so a finished load alone does not put
    // it on screen.
    if (IsShowing()) Mediation().DisplayBanner();
}

Task IronSourceBannerAd::OnLoadFailed() {
    // Cleared at once, so that a show during the wait asks for a new load instead of displaying
    // nothing.
    _loaded = false;
    co_await Delay(BANNER_RELOAD_DELAY);
    // Another load may have succeeded within the five seconds. If this one fails as well, the
    // handler runs again, so attempts go on until one succeeds.
    if (!_loaded) Load();
}

}  // namespace Velmor::Framework
