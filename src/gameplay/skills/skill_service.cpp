/*
 * Turns what is built in a round into experience, levels and skill effects. InitStats resets
 * everything for a city; each GameStatsUpdatedEvent then adds experience and starts a check
 * against the next threshold. A passed threshold waits for a quiet moment, offers skills in
 * LevelUpPopup and pays its rewards when that closes. A chosen skill returns through
 * IncreaseSkillLevel to ApplySkill, which sets the multipliers and limits. Construct must run
 * before the first event, since the views are dereferenced unchecked.
 */
#include "gameplay/skills/skill_service.h"

#include "app/economy/tables.h"
#include "app/player/app_config.h"
#include "app/player/user_data.h"
#include "app/popups/popup_factory_service.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "backend/api/tables/dravo_table_experience_item.h"
#include "backend/api/tables/dravo_table_skills_params_item.h"
#include "base/numbers.h"
#include "base/random.h"
#include "base/text.h"
#include "gameplay/building/building_logic_view.h"
#include "gameplay/skills/level_up_popup.h"
#include "gameplay/stock/stock_view.h"
#include "gameplay/tutorial/tutorial_service.h"
#include "services/analytics/analytics_service.h"

namespace App {
namespace {

// LevelUpPopupView has two cards, so a larger number would draw skills that no card shows.
constexpr std::size_t SKILLS_ON_OFFER = 2;

}  // namespace

SkillService::SkillService(AnalyticsService& analyticsService, IPopupFactoryService& popupFactory, AppConfig& appConfig)
    : _analyticsService(analyticsService),
      _popupFactory(popupFactory),
      _appConfig(appConfig),
      _cityInfo(std::make_unique<City>()) {
    EventDispatcher::AddListener<GameStatsUpdatedEvent>(this, &SkillService::OnGameStatsUpdated);
}

// Defined here, where City is a complete type, as its unique_ptr needs for the deletion.
SkillService::~SkillService() = default;

void SkillService::Construct(StockView& stockView, BuildingLogicView& buildingLogicView) {
    _stockView = stockView;
    _buildingLogicView = buildingLogicView;
}

void SkillService::Dispose() {
    EndLife();
}

void SkillService::InitStats(const City& cityInfo) {
    *_cityInfo = cityInfo;
    InitSkillLevelDict();
    _floorCount = cityInfo.gameMaxFloors;
    _armatureHeightInCells = 1;
    _moneyMultiplyCoef = _expMultiplyCoef = 1;
    _returnChanceMultiplyCoef = 0;
    _mustAddExtraTime = _round.IsPaused = false;
    _exp = 0;
    _expLevel = 1;
    if (_appConfig.ScaffoldUnlimited() && !TutorialService::IsTutorial()) {
        // The level and its effect are written directly, without ApplySkill, so the two lines must
        // agree. At the top level the skill also drops out of the draws.
        _skillLevels[static_cast<int>(SkillType::TECHNICIAN)] = MAX_SKILL_LEVEL;
        _armatureHeightInCells = NO_LIMIT;
    }
    // Raised last, so that listeners asking back find the new round's values.
    ExpValueChangedCallback.Raise(_exp, std::nullopt);
    ExpLevelChangedCallback.Raise(_expLevel, NextThreshold());
}

bool SkillService::IsLimitedLevelReached() const {
    // With 10 rows this holds from level 9 on, and CheckIfLevelUpAsync then does nothing more.
    return _expLevel + 1 >= Tables().Experience.Count();
}

const SkillService::ExperienceRow* SkillService::GetNextExpLevelRewards() const {
    // At the limit the row of the level before is used again. With 10 rows, level 8 reads row 8
    // and level 9 also reads row 8, so the bar keeps a threshold.
    const int id = std::max(_expLevel, 1) - (IsLimitedLevelReached() ? 1 : 0);
    const ExperienceRow* row = Tables().Experience.Items().Find(id);
    if (!row) Log::Error("The table Experience has no row {0}", id);
    return row;
}

int SkillService::NextThreshold() const {
    const ExperienceRow* row = GetNextExpLevelRewards();
    return row ? row->exp : 0;
}

void SkillService::IncreaseSkillLevel(SkillType skill) {
    if (SkillLevel(skill) >= MAX_SKILL_LEVEL) return;
    ApplySkill(skill, ++_skillLevels[static_cast<int>(skill)]);
    OnSkillLevelIncreased(skill);
}

const SkillService::SkillRow* SkillService::GetSkillLevelInfo(SkillType skill, int level) const {
    // The table is matched by the lower-case name of the skill, so renaming an enumerator breaks
    // the lookup.
    const std::string skillId = ToLower(NameOf(skill));
    for (const SkillRow& row : Tables().SkillsParams) {
        if (row.stringID == skillId && row.level == level) return &row;
    }
    Log::Error("The table SkillsParams has no row for {0} at level {1}", skillId, level);
    return nullptr;
}

std::vector<SkillType> SkillService::GetRandomSkillsToLevelUp() const {
    std::vector<SkillType> open(SKILL_TYPES.begin(), SKILL_TYPES.end());
    std::erase_if(open, [this](SkillType skill) { return SkillLevel(skill) >= MAX_SKILL_LEVEL; });

    std::vector<SkillType> offered;
    while (!open.empty() && offered.size() < SKILLS_ON_OFFER) {
        offered.push_back(Random::Pick(open));
        // A drawn skill leaves the pool, so no skill is offered twice. With one open skill the
        // offer has one entry, and with none it is empty.
        std::erase(open, offered.back());
    }
    return offered;
}

bool SkillService::HasSkillToLevelUp() const {
    return std::ranges::min(_skillLevels) < MAX_SKILL_LEVEL;
}

void SkillService::ReceiveLevelUpRewards(int money, int time) {
    // Raised before NextThreshold is read: going from level 3 to 4 reports 4 together with the
    // threshold of row 4.
    ++_expLevel;
    ExpLevelChangedCallback.Raise(_expLevel, NextThreshold());
    ReceiveLevelUpRewardsCallback(money, time);
    _analyticsService.TrackGameLevelUp(UserData::Instance().GamesStarted.GetValue(), _cityInfo->id, _expLevel);
}

void SkillService::OnGameStatsUpdated(const GameStatsUpdatedEvent& event) {
    if (!_round.IsRunning()) return;
    const std::array bySize{_cityInfo->rewardBlockExp, _cityInfo->rewardSquareExp, _cityInfo->rewardFloorExp};
    // A reward of 5 with a coefficient of 1.2 adds 6. The sum saturates instead of overflowing.
    _exp = SaturatingAdd(_exp, RoundToInt(_expMultiplyCoef * bySize.at(static_cast<int>(event.SizeType))));
    ExpValueChangedCallback.Raise(_exp, _buildingLogicView->GetWorldToScreenPoint(*event.Item));
    CheckIfLevelUpAsync();
}

/// One threshold a check, however far the experience lies beyond it: the next gain starts the next check.
Task SkillService::CheckIfLevelUpAsync() {
    // The flag stays set from the start of the wait until the rewards are paid, so gains in
    // between do not register another popup for the same threshold.
    if (IsLimitedLevelReached() || _isPopupRegistered) co_return;
    const ExperienceRow* row = GetNextExpLevelRewards();
    if (!row || _exp < row->exp) co_return;

    // The amounts are copied into the closure, because it may run long after this check, when the
    // popup has closed.
    const auto pay = [this, money = row->rewardMoney, time = row->rewardTime] {
        ReceiveLevelUpRewards(money, time);
        _isPopupRegistered = false;
    };
    // With DIRECTOR at the top level one threshold gives up to two passes, each with its own draw
    // and payment. The second waits until the first popup is gone, as WaitForQuietMoment looks for
    // it.
    for (int pass = 0; pass < (SkillLevel(SkillType::DIRECTOR) == MAX_SKILL_LEVEL ? 2 : 1); ++pass) {
        if (HasSkillToLevelUp()) {
            _isPopupRegistered = true;
            const bool roundGoesOn = co_await WaitForQuietMoment();
            // Cleared if the round has stopped, as otherwise the flag would block the checks of
            // the next round.
            _isPopupRegistered = roundGoesOn;
            if (!roundGoesOn) co_return;
        }
        // The last open skill may have been raised during the wait.
        if (HasSkillToLevelUp()) {
            // Paid on hiding, so the chosen skill is already applied when the rewards arrive.
            _popupFactory.ShowPopup<LevelUpPopup>()->Popup()->OnHidden = {this, pay};
        } else {
            pay();
        }
    }
}

/// False if the round has stopped meanwhile.
TaskOf<bool> SkillService::WaitForQuietMoment() {
    // The waits run one after another: the opening delay, the stock, a pause or an open popup, and
    // last a held figure, which is polled more often so that the popup follows its release
    // closely.
    co_await Delay(1500ms);
    while (_stockView->IsInUse()) co_await Delay(1s);
    while (_round.IsPaused || _popupFactory.IsPopupVisible<LevelUpPopup>()) co_await Delay(1s);
    while (_stockView->IsFigureHeld() && !_round.IsStopped) co_await Delay(100ms);
    co_return !_round.IsStopped;
}

void SkillService::ApplySkill(SkillType skill, int level) {
    const bool top = level == MAX_SKILL_LEVEL;
    // These two skills have no limit at the top level, so no table row is needed or read for it.
    // The others must have one at each level.
    const bool unlimited = top && (skill == SkillType::TECHNICIAN || skill == SkillType::ENGINEER);
    const SkillRow* row = unlimited ? nullptr : GetSkillLevelInfo(skill, level);
    if (!unlimited && !row) return;

    const int param = unlimited ? NO_LIMIT : row->param;
    // The multiplier skills hold percentages: 25 gives a share of 0.25 and a coefficient of 1.25.
    // They are set outright, so a new level replaces the former one and does not add to it.
    const float share = param / 100.0f;
    const auto report = [&](std::string_view property, auto value) {
        Log::Info("skillType {0} level {1} {2} {3}", NameOf(skill), level, property, value);
    };
    switch (skill) {
        case SkillType::TECHNICIAN: _armatureHeightInCells = param; return report("ArmatureHeightInCells", param);
        case SkillType::ENGINEER: {
            // The table gives the floors that the skill adds in all.
            const SkillRow* before = level > 1 && !top ? GetSkillLevelInfo(skill, level - 1) : nullptr;
            // The former level's floors are taken off before the new ones are added. From 10
            // floors, with 2 at level 1 and 5 at level 2, the count goes to 12 and then to 12 - 2
            // + 5 = 15. The sum is made in 64 bits, so it cannot overflow before it is clamped.
            _floorCount = top ? NO_LIMIT : ClampToInt(std::int64_t{_floorCount} - (before ? before->param : 0) + param);
            return report("floorCount", _floorCount);
        }
        case SkillType::STOCKMAN:
            _stockView->SetFigureCount(param);
            if (top) _stockView->SetRefreshAlways(true);
            // The log gives one more than the parameter, and the addition saturates at the largest
            // int.
            return report("figureCount", SaturatingAdd(param, 1));
        case SkillType::SALESMAN:
            _moneyMultiplyCoef = 1 + share;
            return report("MoneyMultiplyCoef", _moneyMultiplyCoef);
        case SkillType::DIRECTOR: _expMultiplyCoef = 1 + share; return report("expMultiplyCoef", _expMultiplyCoef);
        case SkillType::MANAGER:
            _returnChanceMultiplyCoef = share;
            _mustAddExtraTime = top;
            return report("ReturnChanceMultiplyCoef", share);
    }
}

}  // namespace App
