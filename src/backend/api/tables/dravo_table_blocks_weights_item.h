#pragma once

#include "backend/account/tables/dravo_table.h"

namespace Velmor::Dravo::Api {

/// How often one figure is drawn in one city.
struct DravoTableBlocksWeightsItem : DravoTableItem {
    /// The figure's place in the list of figures, from 1.
    int blockID = 0;
    int cityID = 0;
    int weight = 0;

    void Read(const TableReader& read);
};

}  // namespace Velmor::Dravo::Api
