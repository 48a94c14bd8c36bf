#pragma once

#include "gameplay/events/case.h"

namespace App {

class AppConfig;
class BoosterService;
class BuildingLogicService;
class CurrencyService;
class SkillService;

/// Builds random events, each with the services that it acts on.
class CaseFactoryService : public Object {
public:
    using Inject = Dependencies<BuildingLogicService, CurrencyService, BoosterService, SkillService, AppConfig>;
    CaseFactoryService(BuildingLogicService& buildingLogicService, CurrencyService& currencyService,
                       BoosterService& boosterService, SkillService& skillService, AppConfig& appConfig)
        : _buildingLogicService(buildingLogicService),
          _currencyService(currencyService),
          _boosterService(boosterService),
          _skillService(skillService),
          _appConfig(appConfig) {}

    /// False for a skill event when every skill is at its top level.
    bool HasSomethingToOffer(CaseType caseType) const;

    /// None, and a line in the log, for an unknown type or one that the table lacks.
    std::shared_ptr<Case> Build(CaseType caseType, CaseService& caseService) const;

private:
    BuildingLogicService& _buildingLogicService;
    CurrencyService& _currencyService;
    BoosterService& _boosterService;
    SkillService& _skillService;
    AppConfig& _appConfig;
};

}  // namespace App
