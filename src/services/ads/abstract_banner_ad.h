#pragma once

#include "services/ads/iad_service.h"
#include "services/analytics/analytics_trackers.h"

namespace Velmor::Framework {

/// The banner's state and events. A binding to an SDK supplies the `Internal` methods.
class AbstractBaseBannerAd : public Object, public IBannerAd {
public:
    bool Allowed() const override { return _allowed; }
    void SetAllowed(bool allowed) override;
    bool CanChangeState() const override { return _canChangeState; }
    void SetCanChangeState(bool can) override;
    bool VisibleByContext() const override { return _visibleByContext; }
    void SetVisibleByContext(bool visible) override;
    bool IsShowing() const override { return _isShowing; }

    void Init() override;
    void Refresh() override;
    void Show() override;
    void Hide() override;

protected:
    virtual void Load() {}
    virtual void InternalInit() = 0;
    virtual void InternalShow() = 0;
    virtual void InternalHide() = 0;

private:
    bool _allowed = true;
    bool _canChangeState = true;
    bool _visibleByContext = false;
    bool _isShowing = false;
};

/// What a binding to an SDK derives from.
class AbstractBannerAd : public AbstractBaseBannerAd {
protected:
    /// The tracker may be absent, and must outlive the banner.
    explicit AbstractBannerAd(IAdAnalyticsTracker* analyticsTracker) : _analyticsTracker(analyticsTracker) {}

    IAdAnalyticsTracker* const _analyticsTracker;
};

}  // namespace Velmor::Framework
