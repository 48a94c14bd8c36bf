#pragma once

#include "backend/account/tables/dravo_table.h"

namespace Velmor::Dravo::Api {

/// What a building of one height pays in one city.
struct DravoTableBuildRewardsItem : DravoTableItem {
    int cityID = 0;
    int height = 0;
    int rewardMoney = 0;
    int rewardFamePoints = 0;

    void Read(const TableReader& read);
};

}  // namespace Velmor::Dravo::Api
