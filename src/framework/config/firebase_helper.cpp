/*
 * Forwards configuration calls to the wrapper held in an `Sdk` slot and sends analytics events
 * straight to `IRemoteConfigSdk`, with the wrapper's availability as the gate for events.
 */
#include "framework/config/firebase_helper.h"

#include "framework/config/firebase_wrapper.h"
#include "platform/sdk/sdk.h"

namespace Velmor::Framework {
namespace {

/// The wrapper has a slot like the service it wraps, so that the two end together.
Firebase::IFirebaseWrapper& Wrapper() {
    return Sdk<Firebase::IFirebaseWrapper>::Get();
}

}  // namespace

bool FirebaseHelper::Available() {
    return Wrapper().Available();
}

bool FirebaseHelper::Initialized() {
    return Wrapper().Initialized();
}

bool FirebaseHelper::Fetched() {
    return Wrapper().Fetched();
}

void FirebaseHelper::Init(const Callback<>& callback) {
    Wrapper().Init(callback);
}

void FirebaseHelper::FetchConfig(const Callback<>& callback) {
    Wrapper().FetchConfig(callback);
}

PlainMap FirebaseHelper::GetConfig() {
    return Wrapper().GetConfig();
}

// May come before the service is ready: `FirebaseWrapper` keeps the id and applies it once the
// dependency check succeeds.
void FirebaseHelper::SetUserId(std::string_view userId) {
    Wrapper().SetUserId(userId);
}

void FirebaseHelper::LogEvent(std::string_view name) {
    if (Available()) Sdk<IRemoteConfigSdk>::Get().LogEvent(name, {});
}

// Each impression is logged as two events: one worth 0.02 goes out as `ad_impression` with that
// value, then as `purchase` with the impression's fields merged into `items` = "Ads".
void FirebaseHelper::LogEventAdImpression(std::string_view adPlatform, std::string_view adSource,
                                          std::string_view adUnitName, std::string_view adFormat,
                                          std::string_view currency, double value) {
    if (!Available()) return;
    const PlainMap impression{{"ad_platform", adPlatform}, {"ad_source", adSource}, {"ad_unit_name", adUnitName},
                              {"ad_format", adFormat},     {"currency", currency},  {"value", value}};
    PlainMap purchase{{"items", "Ads"}};
    Merge(purchase, impression);

    Sdk<IRemoteConfigSdk>::Get().LogEvent("ad_impression", impression);
    Sdk<IRemoteConfigSdk>::Get().LogEvent("purchase", purchase);
}

}  // namespace Velmor::Framework
