#pragma once

#include "app/popups/popup.h"
#include "engine/ui/ui_button.h"
#include "framework/container/declarations.h"
#include "gameplay/skills/skill_view.h"

namespace App {

class SkillService;

/// Offers two skills, of which the player must raise one. The round is paused while it is open.
class LevelUpPopup : public PopupOf<class LevelUpPopupView> {
public:
    using Inject = Dependencies<SkillService>;
    explicit LevelUpPopup(SkillService& skillService) : _skillService(skillService) {}

    void Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) override;
    void Hide() override;

    /// Draws the skills on offer.
    const std::vector<SkillType>& InitCards();

    /// The level that the card offers, and the skill's value there.
    int GetStarCount(SkillType skillType) const;
    int GetParam(SkillType skillType, int starCount) const;

    void OnCardPressed(std::size_t index);

private:
    SkillService& _skillService;
    std::vector<SkillType> _skills;
};

class LevelUpPopupView : public PopupViewOf<LevelUpPopup> {
public:
    struct SkillCard {
        Handle<SkillView> View;
        Handle<Text> Title;
        Handle<UIButton> Button;
        Handle<Image> Picture;
    };

    /// Left and right.
    std::array<SkillCard, 2> Cards;
    SkillInfoDatabase Skills;

private:
    void Start() override;
    void InitCard(const SkillCard& card, SkillType skill);
    void OnCardPressed(std::size_t index);
};

}  // namespace App
