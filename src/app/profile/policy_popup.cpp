/*
 * Reports that the policy popup was shown, records the player's approval and closes the popup.
 * Construct must have run before Start, which already uses the analytics service.
 */
#include "app/profile/policy_popup.h"

#include "app/options/web_pages.h"
#include "app/player/app_events.h"
#include "app/player/prefs.h"
#include "framework/events/event_dispatcher.h"
#include "platform/storage/preferences.h"
#include "services/analytics/analytics_service.h"
#include "services/consent/policy_service.h"

namespace App {

void PolicyPopupView::Construct(PolicyService& policyService, AnalyticsService& analyticsService) {
    _policyService = &policyService;
    _analyticsService = &analyticsService;
}

void PolicyPopupView::Start() {
    ButtonApprove->PointerDown.Add(this, &PolicyPopupView::OnButtonApprovePressed);
    ButtonTerms->PointerDown.Add(&OpenTermsOfUse);
    _analyticsService->TrackPolicyShown();
}

void PolicyPopupView::OnButtonApprovePressed() {
    // With the approval already stored, a press just hides the popup.
    if (!Prefs::IsPolicyApproved()) {
        Preferences::SetInt(Prefs::POLICY_APPROVED, 1);
        // The preference is written first, so a listener that reads it on this event finds the
        // approval.
        EventDispatcher::Dispatch(NoAdsStateUpdated{});
        _policyService->SetPolicyApproved();
    }
    HidePopup();
}

}  // namespace App
