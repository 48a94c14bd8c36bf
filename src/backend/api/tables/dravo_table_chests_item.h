#pragma once

#include <string>

#include "backend/account/tables/dravo_table.h"

namespace Velmor::Dravo::Api {

/// One possible content of a supply box.
struct DravoTableChestsItem : DravoTableItem {
    /// "metal_box" or "gold_box".
    std::string groupID;
    int rewardBlock = 0;
    int rewardRotate = 0;
    int rewardDelete = 0;

    void Read(const TableReader& read);
};

}  // namespace Velmor::Dravo::Api
