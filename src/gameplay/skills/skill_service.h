#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "app/player/app.h"
#include "base/signal.h"
#include "base/task.h"
#include "framework/container/declarations.h"
#include "gameplay/round/round_activity.h"

namespace Velmor::Dravo::Api {
struct DravoTableCitiesItem;
struct DravoTableExperienceItem;
struct DravoTableSkillsParamsItem;
}  // namespace Velmor::Dravo::Api

namespace App {

class AnalyticsService;
class AppConfig;
class BuildingLogicView;
class IPopupFactoryService;
class StockView;

/// A round's experience and staff, and the values of the round that the skills set. Nothing of it outlives the round.
class SkillService : public Object, public IDisposable {
public:
    using City = Dravo::Api::DravoTableCitiesItem;
    using ExperienceRow = Dravo::Api::DravoTableExperienceItem;
    using SkillRow = Dravo::Api::DravoTableSkillsParamsItem;

    static constexpr int MAX_SKILL_LEVEL = 6;
    /// Seconds for each booster used, once `MustAddExtraTime`.
    static constexpr float EXTRA_TIME = 10;
    /// As a floor count or a scaffold height.
    static constexpr int NO_LIMIT = std::numeric_limits<int>::max();

    /// The experience, and where on the screen it was earned.
    Signal<int, std::optional<Vec2>> ExpValueChangedCallback;
    /// The level, and the experience at which it is passed.
    Signal<int, int> ExpLevelChangedCallback;
    /// Pays a level-up's money and seconds.
    Callback<int, int> ReceiveLevelUpRewardsCallback;
    Callback<SkillType> OnSkillLevelIncreased;

    using Inject = Dependencies<AnalyticsService, IPopupFactoryService, AppConfig>;
    SkillService(AnalyticsService& analyticsService, IPopupFactoryService& popupFactory, AppConfig& appConfig);
    ~SkillService() override;

    void Construct(StockView& stockView, BuildingLogicView& buildingLogicView);
    void Dispose() override;

    /// Resets everything for a new round.
    void InitStats(const City& cityInfo);

    /// The round's target height.
    int FloorCount() const { return _floorCount; }
    void SetFloorCount(int floorCount) { _floorCount = floorCount; }

    int ArmatureHeightInCells() const { return _armatureHeightInCells; }
    float MoneyMultiplyCoef() const { return _moneyMultiplyCoef; }
    bool MustAddExtraTime() const { return _mustAddExtraTime; }
    /// The chance, from 0 to 1, that a used booster comes back.
    float ReturnChanceMultiplyCoef() const { return _returnChanceMultiplyCoef; }

    int Exp() const { return _exp; }
    int ExpLevel() const { return _expLevel; }
    bool IsLimitedLevelReached() const;

    /// The row of the present level's threshold; at the top level, the last one passed. None if the table lacks it.
    const ExperienceRow* GetNextExpLevelRewards() const;
    int NextThreshold() const;

    int SkillLevel(SkillType skill) const { return _skillLevels[static_cast<int>(skill)]; }

    /// Does nothing for a skill at its top level.
    void IncreaseSkillLevel(SkillType skill);

    /// None, and a line in the log, if the table lacks the row.
    const SkillRow* GetSkillLevelInfo(SkillType skill, int level) const;

    /// Two different skills below the top level, or as many as there are.
    std::vector<SkillType> GetRandomSkillsToLevelUp() const;
    bool HasSkillToLevelUp() const;

    void ReceiveLevelUpRewards(int money, int time);

private:
    void InitSkillLevelDict() { _skillLevels = {}; }
    void OnGameStatsUpdated(const GameStatsUpdatedEvent& event);
    Task CheckIfLevelUpAsync();
    TaskOf<bool> WaitForQuietMoment();
    void ApplySkill(SkillType skill, int level);

    AnalyticsService& _analyticsService;
    IPopupFactoryService& _popupFactory;
    AppConfig& _appConfig;
    Handle<StockView> _stockView;
    Handle<BuildingLogicView> _buildingLogicView;

    /// Never none. Held apart, so that this header does not depend on the record.
    std::unique_ptr<City> _cityInfo;
    std::array<int, SKILL_TYPES.size()> _skillLevels{};
    int _floorCount = 1;
    int _armatureHeightInCells = 1;
    float _moneyMultiplyCoef = 1;
    float _expMultiplyCoef = 1;
    float _returnChanceMultiplyCoef = 0;
    bool _mustAddExtraTime = false;
    int _exp = 0;
    int _expLevel = 0;

    /// A level-up's popup is awaited or shown.
    bool _isPopupRegistered = false;
    RoundActivity _round;
};

}  // namespace App
