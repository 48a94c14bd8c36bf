#pragma once

#include <optional>

#include "gameplay/events/case.h"

namespace App {

class AppConfig;
class BoosterService;
class BuildingLogicService;
class CurrencyService;
class SkillService;

/// Offers to raise one of two skills, on the second and third cards; the first declines. At least one skill must be
/// below its top level, and with only one there is no third option.
class SkillCase : public Case {
public:
    const std::vector<SkillType>& GetSkills() const { return _skillTypes; }

    /// What raising the skill from its present level costs; none past the end of the price list.
    static std::optional<int> PriceOf(SkillType skill, const SkillService& skillService, const AppConfig& appConfig);

    bool CheckTriggerCondition2() const final { return CanRaise(0); }
    bool CheckTriggerCondition3() const final { return CanRaise(1); }
    bool ChooseOption1WithHide() final { return true; }
    bool ChooseOption2WithHide() final { return !CanRaise(0) || RaiseWithHide(0); }
    bool ChooseOption3WithHide() final { return !CanRaise(1) || RaiseWithHide(1); }

protected:
    SkillCase(CaseService& caseService, CaseType caseType, SkillService& skillService);

    virtual bool CanRaise(std::size_t offer) const;
    virtual bool RaiseWithHide(std::size_t offer) = 0;

    SkillService& _skillService;
    std::vector<SkillType> _skillTypes;
};

/// A skill for money.
class MotivationCase : public SkillCase {
public:
    MotivationCase(CaseService& caseService, SkillService& skillService, CurrencyService& currencyService,
                   AppConfig& appConfig);

private:
    bool CanRaise(std::size_t offer) const override;
    bool RaiseWithHide(std::size_t offer) override;
    int ShownPrice(std::size_t offer) const;

    CurrencyService& _currencyService;
    AppConfig& _appConfig;
};

/// A skill for an advertisement.
class TrainingCase : public SkillCase {
public:
    TrainingCase(CaseService& caseService, SkillService& skillService)
        : SkillCase(caseService, CaseType::TRAINING, skillService) {}

private:
    bool RaiseWithHide(std::size_t offer) override;
};

/// One of two boosters for nothing, or both for an advertisement.
class PartnersCase : public Case {
public:
    PartnersCase(CaseService& caseService, BoosterService& boosterService);

    const std::array<BoosterType, 2>& GetBoosterTypes() const { return _boosterTypes; }

    bool ChooseOption1WithHide() override;
    bool ChooseOption2WithHide() override;
    bool ChooseOption3WithHide() override;

private:
    void Give(BoosterType type);

    BoosterService& _boosterService;
    std::array<BoosterType, 2> _boosterTypes;
};

/// `Param2` seconds or `Param3` money for an advertisement.
class GreatDealCase : public Case {
public:
    GreatDealCase(CaseService& caseService, BuildingLogicService& buildingLogicService,
                  CurrencyService& currencyService)
        : Case(caseService, CaseType::GREAT_DEAL, true),
          _buildingLogicService(buildingLogicService),
          _currencyService(currencyService) {}

    bool ChooseOption1WithHide() override { return true; }
    bool ChooseOption2WithHide() override;
    bool ChooseOption3WithHide() override;

private:
    BuildingLogicService& _buildingLogicService;
    CurrencyService& _currencyService;
};

}  // namespace App
