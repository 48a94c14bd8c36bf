#pragma once

// Every record of the balance tables. Code that reads one table includes its own record's header instead, so
// that a change to one record rebuilds only its readers.

#include "backend/api/tables/dravo_table_blocks_weights_item.h"
#include "backend/api/tables/dravo_table_build_rewards_item.h"
#include "backend/api/tables/dravo_table_chests_item.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "backend/api/tables/dravo_table_events_params_item.h"
#include "backend/api/tables/dravo_table_experience_item.h"
#include "backend/api/tables/dravo_table_fame_item.h"
#include "backend/api/tables/dravo_table_skills_params_item.h"
