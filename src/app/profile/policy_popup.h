#pragma once

#include "app/popups/popup.h"
#include "engine/ui/ui_button.h"

namespace App {

class AnalyticsService;

/// Asks a new player to accept the privacy policy. Accepting is the only way to close it.
class PolicyPopup : public PopupOf<class PolicyPopupView> {};

class PolicyPopupView : public PopupViewOf<PolicyPopup> {
public:
    Handle<UIButton> ButtonApprove;
    Handle<UIButton> ButtonTerms;

    void Construct(PolicyService& policyService, AnalyticsService& analyticsService);

private:
    void Start() override;
    void OnButtonApprovePressed();

    PolicyService* _policyService = nullptr;
    AnalyticsService* _analyticsService = nullptr;
};

}  // namespace App
