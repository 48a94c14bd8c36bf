/*
 * Maps each event type to its class and hands it the services it needs. `HasSomethingToOffer` lets
 * `CaseService` leave out skill events before it picks a type, and `Build` then creates the event
 * through `Make`, which checks the table first.
 */
#include "gameplay/events/case_factory_service.h"

#include "base/log.h"
#include "gameplay/events/case_service.h"
#include "gameplay/events/negative_cases.h"
#include "gameplay/events/positive_cases.h"
#include "gameplay/skills/skill_service.h"

namespace App {
namespace {

template <class T, class... Services>
std::shared_ptr<Case> Make(CaseType caseType, CaseService& caseService, Services&... services) {
    // The constructor of `Case` dereferences this row, so a type without one must not get that
    // far.
    if (CaseService::GetEventsParamsInfo(caseType)) return std::make_shared<T>(caseService, services...);
    Log::Error("The table EventsParams has no row for {0}", NameOf(caseType));
    return nullptr;
}

}  // namespace

bool CaseFactoryService::HasSomethingToOffer(CaseType caseType) const {
    // With no skill left to raise, MOTIVATION and TRAINING give false, while STRIKE, for example,
    // still gives true.
    return (caseType != CaseType::MOTIVATION && caseType != CaseType::TRAINING) || _skillService.HasSkillToLevelUp();
}

std::shared_ptr<Case> CaseFactoryService::Build(CaseType type, CaseService& cases) const {
    using enum CaseType;
    switch (type) {
        case PLAN_ERROR: return Make<PlanErrorCase>(type, cases, _buildingLogicService);
        case STRIKE: return Make<StrikeCase>(type, cases, _buildingLogicService, _currencyService);
        case LOGISTICS: return Make<LogisticsCase>(type, cases, _buildingLogicService, _boosterService);
        case TAXES: return Make<TaxesCase>(type, cases, _buildingLogicService, _currencyService);
        case MOTIVATION: return Make<MotivationCase>(type, cases, _skillService, _currencyService, _appConfig);
        case TRAINING: return Make<TrainingCase>(type, cases, _skillService);
        case PARTNERS: return Make<PartnersCase>(type, cases, _boosterService);
        case GREAT_DEAL: return Make<GreatDealCase>(type, cases, _buildingLogicService, _currencyService);
    }
    // Reached only by a value that matches no case above, since each of them returns.
    Log::Error("Unknown case type: {0}", static_cast<int>(type));
    return nullptr;
}

}  // namespace App
