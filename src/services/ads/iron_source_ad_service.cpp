/*
 * Brings up the mediation SDK and shares its signals out to the advertisement formats and the
 * analytics tracker. The constructor creates the enabled formats and starts `Init`, which waits
 * for the tracking-consent step before it touches the SDK. Only when the SDK reports that it is
 * initialized are the formats initialized in turn. Later, pauses are passed on to the SDK, the
 * interstitial and the rewarded format, and paid impressions become revenue reports. A disabled
 * format is a null pointer, as the tracker may be, hence the checks throughout.
 */
#include "services/ads/iron_source_ad_service.h"

#include "base/log.h"
#include "base/text.h"
#include "platform/sdk/ad_partner_sdks.h"
#include "platform/sdk/sdk.h"
#include "services/ads/mediated_ads.h"
#include "services/consent/att_initializer.h"

namespace Velmor::Framework {
namespace {

IAdMediationSdk& Mediation() {
    return Sdk<IAdMediationSdk>::Get();
}

std::optional<AdFormat> FormatOf(std::string_view adUnit) {
    // The order decides when a unit's name contains more than one format's name: one with both the
    // rewarded and the interstitial name counts as rewarded. Case does not matter.
    for (const AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner}) {
        if (ToLower(adUnit).find(ToLower(NameOf(format))) != std::string::npos) return format;
    }
    return std::nullopt;
}

}  // namespace

void IronSourceAdQualityService::Init(std::string_view appKey) {
    Sdk<IAdQualitySdk>::Get().Initialize(appKey, {.Success = {this, &IronSourceAdQualityService::OnInitSuccess},
                                                  .Failure = {this, &IronSourceAdQualityService::OnInitFailure}});
}

void IronSourceAdQualityService::OnInitSuccess() {
    Log::Info("[IronSourceAdQualityService] Initialized");
}

void IronSourceAdQualityService::OnInitFailure(const std::string& error, const std::string& message) {
    Log::Info("[IronSourceAdQualityService] Failed to initialize: {0}, {1}", error, message);
}

IronSourceAdService::IronSourceAdService(const Settings& settings, IAdAnalyticsTracker* analyticsTracker)
    : _analyticsTracker(analyticsTracker) {
    if (settings.InterstitialEnabled) _interstitial = std::make_unique<IronSourceInterstitialAd>(analyticsTracker);
    // Needs the interstitial to be created first, as its pointer is handed over here; it is null
    // when interstitials are disabled.
    if (settings.RewardedEnabled) _rewarded = std::make_unique<IronSourceRewardedAd>(Interstitial(), analyticsTracker);
    if (settings.BannerEnabled) _banner = std::make_unique<IronSourceBannerAd>(analyticsTracker);
    // Comes last, so that the formats exist whenever the SDK's callbacks arrive.
    Init(settings.AppKey, settings.SecondNetworkKey);
}

// Takes its strings by value: the task can outlast the constructor's arguments while it waits, and
// references would then dangle.
Task IronSourceAdService::Init(std::string appKey, std::string secondNetworkKey) {
    co_await ATTInitializer::UntilReady(*this);

    IAdMediationSdk& mediation = Mediation();
    // The listeners are added before `Init`, so that not even an immediate completion is missed.
    mediation.InitializationCompleted.Add(this, &IronSourceAdService::OnSdkInitializationCompleted);
    mediation.ImpressionDataReady.Add(this, &IronSourceAdService::OnImpressionDataReady);
    mediation.SetTrackNetworkState(true);
    // Rewarded advertisements are loaded on request, through the rewarded format's own
    // `InternalLoad`.
    mediation.SetManualRewardedLoading(true);
    mediation.SetMetaData("is_test_suite", "enable");
    mediation.Init(appKey);
    _adQualityService.Init(appKey);

    // Without a key the second network is left alone; the mediation SDK is already started by
    // then.
    if (secondNetworkKey.empty()) co_return;
    Sdk<IAdNetworkSdk>::Get().SetSdkKey(secondNetworkKey);
    Sdk<IAdNetworkSdk>::Get().SetCreativeDebuggerEnabled(false);
}

void IronSourceAdService::OnSdkInitializationCompleted() {
    Mediation().SetConsent(true);
    // Told before the formats are initialized, because a tracker may measure load times from this
    // moment, as `AdjustTracker` does.
    if (_analyticsTracker) _analyticsTracker->TrackAdSdkInitialized();
    if (_interstitial) _interstitial->Init();
    if (_rewarded) _rewarded->Init();
    if (_banner) _banner->Init();
}

void IronSourceAdService::OnApplicationPause(bool pause) {
    Mediation().OnApplicationPause(pause);
    if (_interstitial) _interstitial->OnApplicationPause(pause);
    if (_rewarded) _rewarded->OnApplicationPause(pause);
}

void IronSourceAdService::SetUserId(std::string_view userId) {
    if (!userId.empty()) SetUserIdWhenReady(std::string(userId));
}

// Owns a copy of the id, since the view given to `SetUserId` may no longer be valid after the
// wait.
Task IronSourceAdService::SetUserIdWhenReady(std::string userId) {
    co_await ATTInitializer::UntilReady(*this);
    Mediation().SetUserId(userId);
}

void IronSourceAdService::ShowDebugView() {
    Mediation().OpenTestSuite();
}

void IronSourceAdService::OnImpressionDataReady(const IAdMediationSdk::ImpressionData& impression) {
    // A missing revenue counts as 0 and is dropped too. Past this line the optional holds a value,
    // which the dereference below relies on.
    if (impression.Revenue.value_or(0) == 0) return;
    Log::Info("[IronSourceAdService] OnImpressionDataReady: {0}", impression.AdUnit);

    const auto format = FormatOf(impression.AdUnit);
    if (!format) return Log::Error("[IronSourceAdService] Unknown AdFormat: {0}", impression.AdUnit);

    AdRevenueInfo info{.AdFormat = *format,
                       .AdUnitIdentifier = impression.AdUnit,
                       .NetworkName = impression.AdNetwork,
                       .Placement = impression.Placement,
                       .Revenue = *impression.Revenue,
                       .CountryCode = impression.Country};
    // The SDK's data does not carry the game's screen, so it is taken from the format's present or
    // last show. Banners have none.
    if (format == AdFormat::Rewarded && _rewarded) info.Location = _rewarded->Location();
    if (format == AdFormat::Interstitial && _interstitial) info.Location = _interstitial->Location();
    if (_analyticsTracker) _analyticsTracker->TrackAdRevenue("IronSource", info);
}

}  // namespace Velmor::Framework
