#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/template.h"
#include "gameplay/game_types.h"

namespace App {

/// How a kind of random event is presented.
struct CaseInfo {
    CaseType Type;
    /// Its terms are this with "_TITLE" and "_NOTE".
    std::string I2Text;
    Velmor::Sprite EventSprite;
    /// Each makes an `EventCard` of some kind.
    std::array<Velmor::AnyTemplate, 3> Cards;
};

struct CaseInfoDatabase {
    std::vector<CaseInfo> Cases;

    const CaseInfo* GetCaseInfo(CaseType caseType) const {
        const auto found = std::ranges::find(Cases, caseType, &CaseInfo::Type);
        return found == Cases.end() ? nullptr : &*found;
    }
};

}  // namespace App
