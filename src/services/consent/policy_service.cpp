#include "services/consent/policy_service.h"

#include "platform/storage/preferences.h"

namespace Velmor::Framework {

PolicyService::PolicyService(std::shared_ptr<IPolicyAnalyticsTracker> analyticsTracker)
    : _policyApproved(Preferences::GetInt(PREFS_POLICY_APPROVED) == 1),
      _analyticsTracker(std::move(analyticsTracker)) {}

void PolicyService::SetPolicyApproved() {
    // The flag and not the preference, which the popup has written already.
    if (_policyApproved) return;
    if (_analyticsTracker) _analyticsTracker->TrackPolicyApproved();
    Preferences::SetInt(PREFS_POLICY_APPROVED, 1);
    _policyApproved = true;
}

}  // namespace Velmor::Framework
