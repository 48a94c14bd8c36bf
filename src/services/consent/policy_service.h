#pragma once

#include "framework/container/declarations.h"
#include "services/analytics/analytics_trackers.h"

namespace Velmor::Framework {

/// Keeps the player's acceptance of the privacy policy.
class PolicyService : public Object {
public:
    static constexpr std::string_view PREFS_POLICY_APPROVED = "PolicyApproved";

    using Inject = VelmorContainer::Dependencies<std::shared_ptr<IPolicyAnalyticsTracker>>;

    /// The tracker may be absent.
    explicit PolicyService(std::shared_ptr<IPolicyAnalyticsTracker> analyticsTracker);

    bool PolicyApproved() const { return _policyApproved; }
    void SetPolicyApproved();

private:
    bool _policyApproved;
    std::shared_ptr<IPolicyAnalyticsTracker> _analyticsTracker;
};

}  // namespace Velmor::Framework
