#pragma once

#include "services/analytics/product_analytics_tracker.h"

namespace Velmor::Framework {

/// The module of the product-analytics service. Disabling it stops its events, but not its user properties.
class AmplitudeTracker : public ProductAnalyticsTracker {
public:
    explicit AmplitudeTracker(std::string apiKey);

    void Init();
    bool Initialized() const { return _initialized; }
    void SetEnabled(bool enabled) override;

    /// While on, banner revenue is summed in the preferences. The sum goes out after the next full-screen
    /// advertisement's revenue, on a pause, and when the mode is switched off.
    bool CumulativeBannerRevenueMode() const { return _cumulativeBannerRevenueMode; }
    void SetCumulativeBannerRevenueMode(bool cumulative);

    void TrackEvent(std::string_view type, const PlainMap& properties = {}) override;
    void TrackAdRevenue(std::string_view adPlatform, const AdRevenueInfo& info) override;
    void SetUserId(std::string_view id) override;
    void SetUserProperty(std::string_view name, const PlainValue& value) override;
    void AddUserProperty(std::string_view name, const PlainValue& amount);
    void OnApplicationPause(bool pause) override;

private:
    void SetBannerRevenue(double sum);
    void FlushBannerRevenue();

    std::string _apiKey;
    bool _initialized = false;
    bool _cumulativeBannerRevenueMode = false;
    double _cumulativeBannerRevenue = 0;
    std::optional<std::string> _adCountryCode;
};

}  // namespace Velmor::Framework
