/*
 * Fills the records of the balance tables, one field at a time, through the reader passed in. Each
 * Read pairs a column name with the member that receives it, and the member's type picks the kind
 * of value. The names are plain strings, so renaming a member does not change the column asked
 * for. No Read here touches the id that a record has from its base.
 */
#include "backend/api/tables/table_items.h"

namespace Velmor::Dravo::Api {

void DravoTableFameItem::Read(const TableReader& read) {
    read("famePoints", famePoints);
    read("rewardMoney", rewardMoney);
    read("rewardEnergy", rewardEnergy);
    read("rewardGoldKey", rewardGoldKey);
}

void DravoTableExperienceItem::Read(const TableReader& read) {
    read("exp", exp);
    read("rewardMoney", rewardMoney);
    read("rewardTime", rewardTime);
}

void DravoTableChestsItem::Read(const TableReader& read) {
    read("groupID", groupID);
    read("rewardBlock", rewardBlock);
    read("rewardRotate", rewardRotate);
    read("rewardDelete", rewardDelete);
}

void DravoTableCitiesItem::Read(const TableReader& read) {
    read("unlockLevelFame", unlockLevelFame);
    read("energyPrice", energyPrice);
    read("gameTime", gameTime);
    read("gameMaxFloors", gameMaxFloors);
    read("rewardBlockMoney", rewardBlockMoney);
    read("rewardBlockExp", rewardBlockExp);
    read("rewardSquareMoney", rewardSquareMoney);
    read("rewardSquareExp", rewardSquareExp);
    read("rewardFloorMoney", rewardFloorMoney);
    read("rewardFloorExp", rewardFloorExp);
}

// A skill has a record for each level, so it takes stringID and level together to tell two records
// apart.
void DravoTableSkillsParamsItem::Read(const TableReader& read) {
    read("stringID", stringID);
    read("level", level);
    read("param", param);
    read("levelupPrice", levelupPrice);
}

void DravoTableEventsParamsItem::Read(const TableReader& read) {
    read("stringID", stringID);
    read("param1", param1);
    read("param2", param2);
    read("param3", param3);
}

void DravoTableBlocksWeightsItem::Read(const TableReader& read) {
    read("blockID", blockID);
    read("cityID", cityID);
    read("weight", weight);
}

// The reward depends on both cityID and height; neither alone identifies a record.
void DravoTableBuildRewardsItem::Read(const TableReader& read) {
    read("cityID", cityID);
    read("height", height);
    read("rewardMoney", rewardMoney);
    read("rewardFamePoints", rewardFamePoints);
}

}  // namespace Velmor::Dravo::Api
