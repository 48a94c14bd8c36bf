#pragma once

#include "gameplay/skills/skill_view.h"
#include "scenes/kit/kit.h"

namespace App {

SkillInfoDatabase SkillPictures();

/// A `SkillView` as one line of a list, with the skill's picture and name.
Widget SkillLine(SkillType type);

}  // namespace App
