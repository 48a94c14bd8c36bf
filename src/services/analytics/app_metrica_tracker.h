#pragma once

#include "services/analytics/product_analytics_tracker.h"

namespace Velmor::Framework {

/// The module of the second analytics service, which also takes errors. The game does not register it.
class AppMetricaTracker : public ProductAnalyticsTracker, public IErrorAnalyticsTracker {
public:
    explicit AppMetricaTracker(std::string apiKey);

    void TrackEvent(std::string_view type, const PlainMap& properties = {}) override;
    void TrackError(std::string_view condition, std::string_view stackTrace) override;
    void TrackError(const std::exception& exception, std::string_view condition) override;
    void TrackAdRevenue(std::string_view adPlatform, const AdRevenueInfo& info) override;
    void SetUserId(std::string_view id) override;
    void SetUserProperty(std::string_view name, const PlainValue& value) override;
    void SetDeeplink(std::string_view link) override;
    void OnApplicationPause(bool pause) override;

private:
    bool _paused = false;
};

}  // namespace Velmor::Framework
