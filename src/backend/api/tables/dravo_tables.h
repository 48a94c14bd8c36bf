#pragma once

#include "backend/account/tables/dravo_api_tables.h"
#include "backend/api/tables/table_items.h"

namespace Velmor::Dravo::Api {

/// The game's balance tables.
class DravoTables : public DravoApiTables {
public:
    DravoTables();

    DravoTable<DravoTableFameItem> Fame;
    DravoTable<DravoTableExperienceItem> Experience;
    DravoTable<DravoTableChestsItem> Chests;
    DravoTable<DravoTableCitiesItem> Cities;
    DravoTable<DravoTableSkillsParamsItem> SkillsParams;
    DravoTable<DravoTableEventsParamsItem> EventsParams;
    DravoTable<DravoTableBlocksWeightsItem> BlocksWeights;
    DravoTable<DravoTableBuildRewardsItem> BuildRewards;
};

}  // namespace Velmor::Dravo::Api
