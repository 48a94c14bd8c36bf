/*
 * Carries out the favourable events: raising a skill, receiving boosters, or gaining time or
 * money. Skill cases draw their offers once, at construction, and later calls refer to them by an
 * offer index from 0, which belongs to the card with the same index plus one. Gains that need an
 * advertisement are wrapped in a callback and handed to ShowRewardedAd, while the others are
 * applied before the choice returns.
 */
#include "gameplay/events/positive_cases.h"

#include "app/economy/currency_service.h"
#include "app/player/app_config.h"
#include "backend/api/tables/dravo_table_skills_params_item.h"
#include "base/format.h"
#include "gameplay/boosters/booster_service.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/skills/skill_service.h"
#include "services/ads/ad_service.h"

namespace App {

SkillCase::SkillCase(CaseService& caseService, CaseType caseType, SkillService& skillService)
    : Case(caseService, caseType, true),
      _skillService(skillService),
      _skillTypes(skillService.GetRandomSkillsToLevelUp()) {}

// The present level is the index into the list: with three prices, level 2 costs the third one and
// level 3 has none.
std::optional<int> SkillCase::PriceOf(SkillType skill, const SkillService& skillService, const AppConfig& appConfig) {
    const std::vector<int>& prices = appConfig.EventLevelupPrice();
    const int level = skillService.SkillLevel(skill);
    if (level >= std::ssize(prices)) return std::nullopt;
    return prices[level];
}

// The bounds check comes first, so the second offer is simply unavailable when just one skill was
// drawn.
bool SkillCase::CanRaise(std::size_t offer) const {
    return offer < _skillTypes.size() && _skillService.SkillLevel(_skillTypes[offer]) < SkillService::MAX_SKILL_LEVEL;
}

MotivationCase::MotivationCase(CaseService& caseService, SkillService& skillService, CurrencyService& currencyService,
                               AppConfig& appConfig)
    : SkillCase(caseService, CaseType::MOTIVATION, skillService),
      _currencyService(currencyService),
      _appConfig(appConfig) {
    // The base class has already drawn the skills by now, and ShownPrice needs them. An empty draw
    // would throw here, while a missing second skill leaves the third parameter as the base set
    // it.
    _param2 = ShownPrice(0);
    if (_skillTypes.size() > 1) _param3 = ShownPrice(1);
}

// A skill without a configured price cannot be bought, even if it is below the top level.
bool MotivationCase::CanRaise(std::size_t offer) const {
    if (!SkillCase::CanRaise(offer)) return false;
    const auto price = PriceOf(_skillTypes[offer], _skillService, _appConfig);
    return price && _currencyService.GetUserValue(CurrencyType::MONEY) >= *price;
}

// Relies on SkillCase having called CanRaise just before, which ensures that the offer exists and
// its price is present. The money goes first because the price depends on the level: read after
// the raise, it would be that of the next step.
bool MotivationCase::RaiseWithHide(std::size_t offer) {
    const SkillType skill = _skillTypes[offer];
    _currencyService.Remove(CurrencyType::MONEY, *PriceOf(skill, _skillService, _appConfig),
                            Format("Motivation Event {0}", offer + 1));
    _skillService.IncreaseSkillLevel(skill);
    return true;
}

/// The cards show the table's price and the configuration's is charged, so the two must be kept equal.
int MotivationCase::ShownPrice(std::size_t offer) const {
    const SkillType skill = _skillTypes.at(offer);
    // The row looked up is that of the level to be reached, so a skill at level 2 shows the price
    // in the row for level 3. Without a row the configured price is used, or 0 if there is none.
    const auto* row = _skillService.GetSkillLevelInfo(skill, _skillService.SkillLevel(skill) + 1);
    return row ? row->levelupPrice : PriceOf(skill, _skillService, _appConfig).value_or(0);
}

// The offer is captured by value, so the callback does not depend on this call's arguments. The
// level is raised in the callback and not here.
bool TrainingCase::RaiseWithHide(std::size_t offer) {
    const auto raise = [this, offer] { _skillService.IncreaseSkillLevel(_skillTypes[offer]); };
    const auto reward = offer == 0 ? AdService::TRAINING_CASE1_REWARD : AdService::TRAINING_CASE2_REWARD;
    return !ShowRewardedAd(reward, "TrainingCase", {this, raise});
}

PartnersCase::PartnersCase(CaseService& caseService, BoosterService& boosterService)
    : Case(caseService, CaseType::PARTNERS, true),
      _boosterService(boosterService),
      _boosterTypes(BoosterService::GetRandomBoosters()) {}

bool PartnersCase::ChooseOption1WithHide() {
    Give(_boosterTypes[0]);
    return true;
}

// Both boosters are given only in the callback. While an advertisement is being shown this returns
// false, which keeps the popup open.
bool PartnersCase::ChooseOption2WithHide() {
    const auto giveBoth = [this] {
        for (const BoosterType type : _boosterTypes) Give(type);
    };
    return !ShowRewardedAd(AdService::PARTNERS_CASE_REWARD, "PartnersCase", {this, giveBoth});
}

bool PartnersCase::ChooseOption3WithHide() {
    Give(_boosterTypes[1]);
    return true;
}

void PartnersCase::Give(BoosterType type) {
    _boosterService.IncreaseBooster(type, 1, false);
}

/// The one advertisement that the popup does not wait for.
bool GreatDealCase::ChooseOption2WithHide() {
    ShowRewardedAd(AdService::GREAT_DEAL_CASE1_REWARD, "GreatDealCase",
                   {this, [this] { _buildingLogicService.AddTime(_param2); }});
    return true;
}

// Unlike the second option, this one returns false once the advertisement is started, so the popup
// waits for its result.
bool GreatDealCase::ChooseOption3WithHide() {
    const auto pay = [this] { _currencyService.Add(CurrencyType::MONEY, _param3, "Great deal Event 2"); };
    return !ShowRewardedAd(AdService::GREAT_DEAL_CASE2_REWARD, "GreatDealCase", {this, pay});
}

}  // namespace App
