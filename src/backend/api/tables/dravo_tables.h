#pragma once

#include "backend/account/tables/dravo_api_tables.h"

namespace Velmor::Dravo::Api {

// Whoever reads a table includes its record's header; the set itself needs none of them.
struct DravoTableFameItem;
struct DravoTableExperienceItem;
struct DravoTableChestsItem;
struct DravoTableCitiesItem;
struct DravoTableSkillsParamsItem;
struct DravoTableEventsParamsItem;
struct DravoTableBlocksWeightsItem;
struct DravoTableBuildRewardsItem;

/// The game's balance tables.
class DravoTables : public DravoApiTables {
public:
    DravoTables();
    ~DravoTables() override;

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
