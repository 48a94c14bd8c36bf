#pragma once

#include <string>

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

/// One experience level of a round; `id` is the level.
struct DravoTableExperienceItem : DravoTableItem {
    /// The total at which the level is passed.
    int exp = 0;
    int rewardMoney = 0;
    /// In seconds.
    int rewardTime = 0;

    void Read(const TableReader& read);
};

/// One possible content of a supply box.
struct DravoTableChestsItem : DravoTableItem {
    /// "metal_box" or "gold_box".
    std::string groupID;
    int rewardBlock = 0;
    int rewardRotate = 0;
    int rewardDelete = 0;

    void Read(const TableReader& read);
};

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

/// The numbers of one kind of in-round event.
struct DravoTableEventsParamsItem : DravoTableItem {
    /// The event's name in lower case.
    std::string stringID;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;

    void Read(const TableReader& read);
};

/// How often one figure is drawn in one city.
struct DravoTableBlocksWeightsItem : DravoTableItem {
    /// The figure's place in the list of figures, from 1.
    int blockID = 0;
    int cityID = 0;
    int weight = 0;

    void Read(const TableReader& read);
};

/// What a building of one height pays in one city.
struct DravoTableBuildRewardsItem : DravoTableItem {
    int cityID = 0;
    int height = 0;
    int rewardMoney = 0;
    int rewardFamePoints = 0;

    void Read(const TableReader& read);
};

}  // namespace Velmor::Dravo::Api
