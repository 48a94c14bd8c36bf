#pragma once

#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "backend/account/tables/dravo_table.h"
#include "backend/account/tables/tables_versions_loader.h"
#include "base/task.h"
#include "platform/storage/files.h"

namespace Velmor::Dravo {

/// Loads tables, each from the first of the cache, the packaged copy and the table server that has the version named
/// in the versions file. If one fails, all load again in whatever version is at hand.
///
/// Files are fetched and parsed on workers; the tables themselves change only on the main thread.
class TablesLoader : public Object {
public:
    static constexpr int MAX_LOADERS_COUNT = 4;

    static FilePath GetCacheDirectoryPath();

    void Add(DravoTableBase& table, std::string name);

    /// One run; true when every table loaded.
    TaskOf<bool> Load();

    /// Ends the run under way, which then changes nothing more, and forgets its versions.
    void Reset();

    /// Makes the tables of the present pass that are not loaded yet give up.
    void StopLoading();

private:
    struct TablesLoaderItem {
        DravoTableBase* Table;
        std::string Name;
    };

    /// One attempt at all the tables.
    struct Pass {
        std::stop_source Cancellation;
        std::size_t NextItem = 0;
        bool Failed = false;
        /// By `Reset`: the run that this pass belongs to is no longer wanted.
        bool Abandoned = false;
    };

    TaskOf<bool> LoadAll(std::shared_ptr<Pass> pass, bool loadVersion);
    Task LoadWaitingTables(std::shared_ptr<Pass> pass);
    Task LoadTable(std::shared_ptr<Pass> pass, TablesLoaderItem item);
    std::shared_ptr<Pass> BeginPass();
    std::int64_t VersionOf(const std::string& name) const;

    static void RemoveOutdatedCache();
    void RemoveMisversionedCache() const;

    std::vector<TablesLoaderItem> _loadingItems;
    std::optional<Tables::TableVersions> _versions;
    std::shared_ptr<Pass> _pass;
    Tables::TablesVersionsLoader _versionsLoader;
};

}  // namespace Velmor::Dravo
