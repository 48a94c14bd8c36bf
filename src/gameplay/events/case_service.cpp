/*
 * Runs the cycle of random events. A press of the play button starts a routine that counts the
 * time of play, waits until the stock is free and shows a random event; hiding its popup starts
 * the next wait. The end of the round stops the routine. Cases also come here for their row of the
 * table and for rewarded advertisements. `Construct` has to supply both views before a wait runs
 * out.
 */
#include "gameplay/events/case_service.h"

#include "app/economy/city_service.h"
#include "app/economy/on_play_button_pressed_event.h"
#include "app/economy/tables.h"
#include "app/player/app_config.h"
#include "app/popups/no_ads_available_popup.h"
#include "app/popups/popup_factory_service.h"
#include "backend/api/tables/dravo_table_events_params_item.h"
#include "base/random.h"
#include "base/text.h"
#include "base/type_name.h"
#include "framework/scheduler/routine_controller.h"
#include "gameplay/building/building_logic_view.h"
#include "gameplay/events/case_factory_service.h"
#include "gameplay/events/event_popup.h"
#include "gameplay/stock/stock_view.h"
#include "services/ads/iad_service.h"

namespace App {

CaseService::CaseService(IAdService& adService, AppConfig& appConfig, IPopupFactoryService& popupFactory,
                         CaseFactoryService& caseFactoryService)
    : _adService(adService),
      _appConfig(appConfig),
      _popupFactory(popupFactory),
      _caseFactoryService(caseFactoryService) {
    EventDispatcher::AddListener<OnPlayButtonPressedEvent>(this, &CaseService::OnPlayButtonPressed);
    EventDispatcher::AddListener<GameFinishedEvent>(this, &CaseService::StopCaseTriggering);
}

void CaseService::Construct(BuildingLogicView& buildingLogicView, StockView& stockView) {
    _buildingLogicView = buildingLogicView;
    _stockView = stockView;
}

void CaseService::Dispose() {
    EndLife();
}

void CaseService::StartCaseTriggering() {
    // Ends a wait that is still running, so that two never count side by side and bring two
    // events.
    StopCaseTriggering();
    _caseTriggeringRoutine = RoutineController::StartRoutine(CaseTriggeringRoutine());
}

void CaseService::StopCaseTriggering() {
    if (_caseTriggeringRoutine) _caseTriggeringRoutine->Stop();
}

void CaseService::ShowCase(CaseType caseType) {
    const CaseInfo* info = _buildingLogicView->CaseInfoDatabase.GetCaseInfo(caseType);
    if (!info) return Log::Error("The event {0} has no description", NameOf(caseType));
    const std::shared_ptr<Case> event = _caseFactoryService.Build(caseType, *this);
    if (!event) return;
    event->Init(*info);

    Log::Info("Random event: {0} with condition 1: {1} with condition 2: {2}", ShortTypeName(typeid(*event.get())),
              BoolText(event->CheckTriggerCondition1()), BoolText(event->CheckTriggerCondition2()));
    // This closes the cycle: the next wait starts only when the popup is hidden, so time spent in
    // it does not count.
    _popupFactory.ShowPopup<EventPopup>(event)->Popup()->OnHidden = {this, &CaseService::StartCaseTriggering};
}

CaseType CaseService::GetRandomCase() const {
    std::vector<CaseType> possible(CASE_TYPES.begin(), CASE_TYPES.end());
    // Types with nothing to offer go before the draw, so one pick is enough.
    std::erase_if(possible, [this](CaseType type) { return !_caseFactoryService.HasSomethingToOffer(type); });
    return Random::Pick(possible);
}

const Dravo::Api::DravoTableEventsParamsItem* CaseService::GetEventsParamsInfo(CaseType caseType) {
    // Rows are matched by the type's name in lower case, so a `stringID` with a capital letter is
    // never found.
    const std::string id = ToLower(NameOf(caseType));
    for (const auto& row : Tables().EventsParams) {
        if (row.stringID == id) return &row;
    }
    return nullptr;
}

bool CaseService::ShowRewardedAd(std::string_view reward, const std::string& location) {
    if (_adService.Rewarded()->Show(reward, location)) return true;
    _popupFactory.ShowPopup<NoAdsAvailablePopup>();
    return false;
}

void CaseService::OnPlayButtonPressed() {
    _round.IsPaused = false;
    StartCaseTriggering();
}

Routine CaseService::CaseTriggeringRoutine() {
    const std::chrono::seconds wait(Random::Range(_appConfig.EventTimeoutMin(), _appConfig.EventTimeoutMax()));
    // Only frames in which the round is running add to `played`: with a wait of 60 seconds and a
    // pause of 20, the event is due after 80 at normal speed.
    for (Duration played{}; played < wait;) {
        co_await NextFrame();
        if (_round.IsRunning()) played += Clock::ScaledDelta();
    }
    while (_stockView->IsInUse()) co_await ScaledDelay(1s);
    // The round may have stopped while the stock was in use, so this is asked only now, just
    // before the event would appear.
    if (!_round.IsStopped) ShowCase(GetRandomCase());
}

}  // namespace App
