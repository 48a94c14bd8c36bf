#pragma once

#include <string>

#include "backend/account/tables/dravo_table.h"

namespace Velmor::Dravo::Api {

/// One skill at one level.
struct DravoTableSkillsParamsItem : DravoTableItem {
    /// The skill's name in lower case.
    std::string stringID;
    int level = 0;
    /// The skill's effect at this level.
    int param = 0;
    int levelupPrice = 0;

    void Read(const TableReader& read);
};

}  // namespace Velmor::Dravo::Api
