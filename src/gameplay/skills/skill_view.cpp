/*
 * Builds the text terms of the skills, looks up their pictures by type, and lights the stars on a
 * skill's card.
 */
#include "gameplay/skills/skill_view.h"

#include <stdexcept>

#include "base/format.h"
#include "gameplay/skills/skill_service.h"

namespace App {

std::string SkillTerm(SkillType skill) {
    return Format("PROFESSION_{0}", NameOf(skill));
}

const SkillInfo* SkillInfoDatabase::GetSkillInfo(SkillType skillType) const {
    const auto found = std::ranges::find(Skills, skillType, &SkillInfo::Type);
    return found == Skills.end() ? nullptr : &*found;
}

const Sprite& SkillInfoDatabase::SpriteOf(SkillType skillType) const {
    const SkillInfo* info = GetSkillInfo(skillType);
    if (!info) throw std::out_of_range(Format("The skill {0} has no picture", NameOf(skillType)));
    return info->SkillSprite;
}

// At the top level the last star replaces the whole row; below it, level 2 fills the first two
// stars and leaves the others empty.
void SkillView::UnlockStars(int value) {
    const bool top = value == SkillService::MAX_SKILL_LEVEL;
    for (int i = 0; i + 1 < std::ssize(Stars); ++i) {
        Stars[i]->SetActive(!top);
        Stars[i]->Children().front()->SetActive(i < value);
    }
    Stars.back()->SetActive(top);
}

}  // namespace App
