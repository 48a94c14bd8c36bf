#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/account/tables/dravo_table.h"
#include "base/task.h"

namespace Velmor::Dravo {
class TablesLoader;
}

namespace Velmor::Dravo::Api {

/// A context's set of tables, which load together. Main thread only.
class DravoApiTables : public Object {
public:
    DravoApiTables();
    ~DravoApiTables() override;

    /// Loads every table, or joins the run under way; `restart` ends that run and begins another. It needs no
    /// connection: without table servers the cache and the packaged copies serve at once.
    Task Load(bool restart = false);

    bool Loaded() const;
    bool LoadingFailed() const;

    /// The first table of these records, if there is one.
    template <class TItem>
    const DravoTable<TItem>* GetTable() const {
        for (const DravoTableBase* table : _tables) {
            if (const auto* typed = dynamic_cast<const DravoTable<TItem>*>(table)) return typed;
        }
        return nullptr;
    }

    /// `table` must last as long as the set. Registering it again changes nothing.
    void RegisterTable(DravoTableBase& table, std::string name);

private:
    std::vector<const DravoTableBase*> _tables;
    std::unique_ptr<TablesLoader> _loader;
    TaskOf<bool> _loadingTask;
};

}  // namespace Velmor::Dravo::Api
