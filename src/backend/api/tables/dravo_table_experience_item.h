#pragma once

#include "backend/account/tables/dravo_table.h"

namespace Velmor::Dravo::Api {

/// One experience level of a round; `id` is the level.
struct DravoTableExperienceItem : DravoTableItem {
    /// The total at which the level is passed.
    int exp = 0;
    int rewardMoney = 0;
    /// In seconds.
    int rewardTime = 0;

    void Read(const TableReader& read);
};

}  // namespace Velmor::Dravo::Api
