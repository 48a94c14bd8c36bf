#pragma once

#include "app/player/app.h"
#include "backend/api/tables/dravo_tables.h"
#include "base/log.h"

namespace App {

/// The game's balance tables, loaded or not.
Dravo::Api::DravoTables& Tables();

/// Tables can come from a server, so a missing row is logged and reads as all zeroes.
template <class Row>
Row RowOrEmpty(const Dravo::DravoTable<Row>& table, std::string_view tableName, int id) {
    if (const Row* row = table.Items().Find(id)) return *row;
    Log::Error("The table {0} has no row {1}", tableName, id);
    return {};
}

}  // namespace App
