#pragma once

#include "framework/scheduler/routine_task.h"
#include "gameplay/events/case.h"
#include "gameplay/round/round_activity.h"
#include "services/ads/iad_service.h"

namespace Velmor::Dravo::Api {
struct DravoTableEventsParamsItem;
}  // namespace Velmor::Dravo::Api

namespace App {

class AppConfig;
class BuildingLogicView;
class CaseFactoryService;
class IPopupFactoryService;
class StockView;

/// Interrupts the round with a random event after a random time of play, and starts waiting again when it is over.
class CaseService : public Object, public IDisposable {
public:
    using Inject = Dependencies<IAdService, AppConfig, IPopupFactoryService, CaseFactoryService>;
    CaseService(IAdService& adService, AppConfig& appConfig, IPopupFactoryService& popupFactory,
                CaseFactoryService& caseFactoryService);

    void Construct(BuildingLogicView& buildingLogicView, StockView& stockView);
    void Dispose() override;

    void StartCaseTriggering();
    void StopCaseTriggering();

    /// An event that the tables or the scene do not describe is logged, and no more come in this round.
    void ShowCase(CaseType caseType);

    CaseType GetRandomCase() const;

    /// None if the table lacks the event.
    static const Dravo::Api::DravoTableEventsParamsItem* GetEventsParamsInfo(CaseType caseType);

    /// Starts the advertisement, or else says that none is ready and returns false.
    bool ShowRewardedAd(std::string_view reward, const std::string& location);

private:
    void OnPlayButtonPressed();
    Routine CaseTriggeringRoutine();

    IAdService& _adService;
    AppConfig& _appConfig;
    IPopupFactoryService& _popupFactory;
    CaseFactoryService& _caseFactoryService;
    Handle<BuildingLogicView> _buildingLogicView;
    Handle<StockView> _stockView;

    std::shared_ptr<RoutineTask> _caseTriggeringRoutine;
    RoundActivity _round;
};

}  // namespace App
