#pragma once

#include "base/clock.h"
#include "services/ads/iad_service.h"
#include "services/analytics/analytics_trackers.h"

namespace Velmor::Framework {

/// Loading and its retries, for either full-screen format. A binding to an SDK supplies the `Internal` methods and
/// calls the handlers, on the main thread.
class AbstractFullscreenAd : public Object, public virtual IFullscreenAd {
public:
    bool IsReady() const override { return InternalGetReady(); }
    bool IsBeingShown() const override { return _isBeingShown; }
    const AdLocation& Location() const override { return _location; }

    void Init() override { Load(); }

    /// Tries at once, in place of a retry that is waiting.
    void Load() final;

protected:
    /// The tracker may be absent, and must outlive the advertisement.
    explicit AbstractFullscreenAd(IAdAnalyticsTracker* analyticsTracker) : _analyticsTracker(analyticsTracker) {}

    virtual bool InternalGetReady() const = 0;
    virtual void InternalLoad() = 0;
    virtual void InternalShow() = 0;

    /// Whatever the SDK throws counts as a failed load or show; the show then answers false.
    void InvokeInternalLoad();
    bool InvokeInternalShow();

    virtual void OnAdLoaded();
    void OnAdLoadFailed();
    virtual void OnAdShowFailed(const std::string& error);

    /// Marks the show as over and lets game time run again.
    void EndShow();

    /// Cancelling the task calls it off.
    Task DelayedInvoke(Duration delay, Callback<> action);

    IAdAnalyticsTracker* const _analyticsTracker;
    bool _isBeingShown = false;
    AdLocation _location;

private:
    static constexpr std::chrono::milliseconds BASE_RETRY_DELAY = 1s;
    static constexpr std::chrono::milliseconds MAX_RETRY_DELAY = 8s;

    void LogStep(std::string_view step) const;

    std::chrono::milliseconds _retryDelay = BASE_RETRY_DELAY;
    Task _retry;
};

}  // namespace Velmor::Framework
