/*
 * Holds a set of registered tables and has one loader fill them, with callers sharing the run
 * under way.
 */
#include "backend/account/tables/dravo_api_tables.h"

#include <algorithm>

#include "backend/account/tables/tables_loader.h"

namespace Velmor::Dravo::Api {

DravoApiTables::DravoApiTables() : _loader(std::make_unique<TablesLoader>()) {}

DravoApiTables::~DravoApiTables() = default;

Task DravoApiTables::Load(bool restart) {
    if (restart) {
        _loader->Reset();
    } else if (Loaded()) {
        co_return;
    }

    if (restart || !_loadingTask.Running()) _loadingTask = _loader->Load();
    // A restart may replace `_loadingTask` while this call is suspended, so it awaits its own
    // copy.
    const TaskOf<bool> run = _loadingTask;
    co_await run;
}

bool DravoApiTables::Loaded() const {
    // True for an empty set, so `Load` then returns without starting the loader.
    return std::ranges::all_of(_tables, &DravoTableBase::Loaded);
}

bool DravoApiTables::LoadingFailed() const {
    return std::ranges::any_of(_tables, &DravoTableBase::LoadingFailed);
}

void DravoApiTables::RegisterTable(DravoTableBase& table, std::string name) {
    if (std::ranges::find(_tables, &table) != _tables.end()) return;
    _tables.push_back(&table);
    _loader->Add(table, std::move(name));
}

}  // namespace Velmor::Dravo::Api
