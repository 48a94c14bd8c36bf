#pragma once

#include "backend/account/tables/dravo_table.h"

namespace Velmor::Dravo::Api {

/// One fame level; `id` is the level.
struct DravoTableFameItem : DravoTableItem {
    /// The total at which the level is reached.
    int famePoints = 0;
    int rewardMoney = 0;
    int rewardEnergy = 0;
    int rewardGoldKey = 0;

    void Read(const TableReader& read);
};

}  // namespace Velmor::Dravo::Api
