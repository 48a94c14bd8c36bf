#pragma once

#include <string>
#include <vector>

#include "app/player/app.h"
#include "base/callback.h"
#include "framework/container/declarations.h"
#include "gameplay/events/case_info.h"
#include "services/ads/ad_events.h"

namespace App {

class CaseService;

/// A random event of the round, with three options. It is owned by `std::shared_ptr`: it lives while its popup does, or
/// while it waits for an advertisement to answer.
class Case : public Object, public IDisposable {
public:
    CaseType Type() const { return _caseType; }
    bool IsPositive() const { return _isPositive; }
    const CaseInfo& Info() const { return _caseInfo; }
    void Init(const CaseInfo& caseInfo) { _caseInfo = caseInfo; }

    /// The numbers on the three cards.
    int Param1() const { return _param1; }
    int Param2() const { return _param2; }
    int Param3() const { return _param3; }

    /// Whether each option is open to the player.
    virtual bool CheckTriggerCondition1() const { return true; }
    virtual bool CheckTriggerCondition2() const { return true; }
    virtual bool CheckTriggerCondition3() const { return true; }
    bool CheckTriggerConditions() const { return CheckTriggerCondition1() || CheckTriggerCondition2(); }

    /// Each carries out its option. False keeps the popup open until an advertisement has succeeded.
    virtual bool ChooseOption1WithHide() = 0;
    virtual bool ChooseOption2WithHide() = 0;
    virtual bool ChooseOption3WithHide() = 0;

    /// Its popup is gone.
    void Dispose() override;

protected:
    /// Takes its numbers from the event's row, which must exist.
    Case(CaseService& caseService, CaseType caseType, bool isPositive);

    /// Starts an advertisement, and runs `gift` when it has succeeded. False if none was ready.
    bool ShowRewardedAd(std::string_view reward, const std::string& location, Callback<> gift = {});

    int _param1 = 0;
    int _param2 = 0;
    int _param3 = 0;

private:
    void SetParams();
    void OnRewardedAdResult(const RewardedAdResultEvent& event);
    void StopListening();

    CaseService& _caseService;
    CaseType _caseType;
    bool _isPositive;
    CaseInfo _caseInfo{};

    std::string _reward;
    Callback<> _gift;
    bool _awaitsAnswer = false;
    bool _popupGone = false;
};

}  // namespace App
