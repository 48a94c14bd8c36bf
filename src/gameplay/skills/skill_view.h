#pragma once

#include <string>
#include <vector>

#include "app/player/app.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "gameplay/game_types.h"

namespace App {

/// The term of a skill's name. Those of its descriptions begin with it.
std::string SkillTerm(SkillType skill);

struct SkillInfo {
    SkillType Type;
    Sprite SkillSprite;
};

/// The skills' pictures.
struct SkillInfoDatabase {
    std::vector<SkillInfo> Skills;

    const SkillInfo* GetSkillInfo(SkillType skillType) const;

    /// Throws if the skill has no entry.
    const Sprite& SpriteOf(SkillType skillType) const;
};

/// A skill's card, with its level in stars.
class SkillView : public Component {
public:
    Handle<Text> DescriptionText;
    /// One for each level below the top, whose first child is its filled face, and last the top level's own.
    std::vector<Handle<Node>> Stars;
    SkillType Type = SkillType::TECHNICIAN;

    void SetDescription(std::string text) { DescriptionText->SetText(std::move(text)); }
    void UnlockStars(int value);
};

}  // namespace App
