/*
 * Lets the player choose a skill to raise while the round is paused. The view's Start has the
 * popup draw the skills, fills one card for each and binds each button to its index. A press sends
 * that index back to the popup, which raises the skill at the same place in the stored draw, and
 * then closes.
 */
#include "gameplay/skills/level_up_popup.h"

#include "backend/api/tables/dravo_table_skills_params_item.h"
#include "gameplay/skills/skill_service.h"
#include "services/locale/locale_manager.h"

namespace App {

void LevelUpPopup::Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) {
    BasePopup::Init(view, popup, args);
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = true});
}

void LevelUpPopup::Hide() {
    BasePopup::Hide();
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = false});
}

const std::vector<SkillType>& LevelUpPopup::InitCards() {
    // The draw is stored, since OnCardPressed looks up its index in it. Another call would replace
    // the skills behind the cards already shown.
    return _skills = _skillService.GetRandomSkillsToLevelUp();
}

int LevelUpPopup::GetStarCount(SkillType skillType) const {
    // The card shows the level after the choice: a skill at level 1 is offered with 2 stars.
    return _skillService.SkillLevel(skillType) + 1;
}

int LevelUpPopup::GetParam(SkillType skillType, int starCount) const {
    const auto* row = _skillService.GetSkillLevelInfo(skillType, starCount);
    return row ? row->param : 0;
}

void LevelUpPopup::OnCardPressed(std::size_t index) {
    _skillService.IncreaseSkillLevel(_skills.at(index));
}

void LevelUpPopupView::Start() {
    const auto& skills = GetService().InitCards();
    for (std::size_t i = 0; i < Cards.size(); ++i) {
        // With a single skill left to raise, the second card is switched off and gets no handler.
        Cards[i].View->GetNode().SetActive(i < skills.size());
        if (i >= skills.size()) continue;
        InitCard(Cards[i], skills[i]);
        Cards[i].Button->PointerDown.Add(this, [this, i] { OnCardPressed(i); });
    }
}

void LevelUpPopupView::InitCard(const SkillCard& card, SkillType skill) {
    const int starCount = GetService().GetStarCount(skill);
    const std::string term = SkillTerm(skill);
    card.View->Type = skill;
    card.Picture->SetSprite(Skills.SpriteOf(skill));
    card.Title->SetText(LocaleManager::GetString(term));
    // The top level has a text of its own without a number, so GetParam is not called for it and
    // needs no table row there.
    card.View->SetDescription(
        starCount == SkillService::MAX_SKILL_LEVEL
            ? LocaleManager::GetString(term + "_DESCRIPTION_PRO")
            : LocaleManager::FormatString(term + "_DESCRIPTION", GetService().GetParam(skill, starCount)));
    card.View->UnlockStars(starCount);
}

void LevelUpPopupView::OnCardPressed(std::size_t index) {
    // A press counts only while the popup is visible, so a late one does not raise a skill.
    if (!GetService().IsVisible()) return;
    GetService().OnCardPressed(index);
    HidePopup();
}

}  // namespace App
