/*
 * Registers each balance table with the base class under the name given here.
 */
#include "backend/api/tables/dravo_tables.h"

#include "backend/api/tables/table_items.h"

namespace Velmor::Dravo::Api {

DravoTables::DravoTables() {
    RegisterTable(Fame, "Fame");
    RegisterTable(Experience, "Experience");
    RegisterTable(Chests, "Chests");
    RegisterTable(Cities, "Cities");
    RegisterTable(SkillsParams, "SkillsParams");
    RegisterTable(EventsParams, "EventsParams");
    RegisterTable(BlocksWeights, "BlocksWeights");
    RegisterTable(BuildRewards, "BuildRewards");
}

// Defined here because the table members need complete record types, which the header only
// declares and table_items.h supplies.
DravoTables::~DravoTables() = default;

}  // namespace Velmor::Dravo::Api
