/*
 * Gives random events their numbers and their link to rewarded advertisements. `ShowRewardedAd`
 * keeps the reward and the gift and starts listening; a result for that reward runs the gift if it
 * is a success. Two flags decide when the listening ends: whether an answer is still due, and
 * whether the popup has gone.
 */
#include "gameplay/events/case.h"

#include "backend/api/tables/dravo_table_events_params_item.h"
#include "gameplay/events/case_service.h"
#include "services/ads/ad_events.h"

namespace App {

Case::Case(CaseService& caseService, CaseType caseType, bool isPositive)
    : _caseService(caseService), _caseType(caseType), _isPositive(isPositive) {
    SetParams();
}

void Case::SetParams() {
    const auto& row = *CaseService::GetEventsParamsInfo(_caseType);
    _param1 = row.param1;
    _param2 = row.param2;
    _param3 = row.param3;
}

void Case::Dispose() {
    _popupGone = true;
    // With an answer still due the listener stays, and `OnRewardedAdResult` removes it when the
    // answer comes.
    if (!_awaitsAnswer) StopListening();
}

bool Case::ShowRewardedAd(std::string_view reward, const std::string& location, Callback<> gift) {
    if (!_caseService.ShowRewardedAd(reward, location)) return false;
    _reward = reward;
    _gift = std::move(gift);
    _awaitsAnswer = true;
    EventDispatcher::AddListener<RewardedAdResultEvent>(
        EventDispatcher::Listener<RewardedAdResultEvent>(this, &Case::OnRewardedAdResult).Strong());
    return true;
}

void Case::OnRewardedAdResult(const RewardedAdResultEvent& event) {
    // Results for other rewards arrive through the same event and are dropped.
    if (event.Reward != _reward) return;
    _awaitsAnswer = false;
    // While the popup is open, a failure may still be followed by a late success.
    if (event.Success || _popupGone) StopListening();
    if (event.Success) _gift();
}

void Case::StopListening() {
    EventDispatcher::RemoveListener<RewardedAdResultEvent>(this, &Case::OnRewardedAdResult);
}

}  // namespace App
