#pragma once

#include "backend/account/tables/dravo_table.h"

namespace Velmor::Dravo::Api {

/// One city; `id` is its number, from 1.
struct DravoTableCitiesItem : DravoTableItem {
    int unlockLevelFame = 0;
    int energyPrice = 0;
    /// In seconds.
    int gameTime = 0;
    /// The round's target height before skills and events.
    int gameMaxFloors = 0;
    int rewardBlockMoney = 0;
    int rewardBlockExp = 0;
    int rewardSquareMoney = 0;
    int rewardSquareExp = 0;
    int rewardFloorMoney = 0;
    int rewardFloorExp = 0;

    void Read(const TableReader& read);
};

}  // namespace Velmor::Dravo::Api
