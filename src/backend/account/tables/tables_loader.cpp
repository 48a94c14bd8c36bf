/*
 * Runs the loading of all registered tables as one or two passes. A pass may first ask for the
 * versions file, then lets four loaders take tables from one list, and its first failure stops the
 * rest. The loaders, the shared Pass and the tables are handled on the main thread without locks;
 * only FetchTable runs on a worker. Each coroutine holds its own pointer to its Pass, so an old
 * pass can wind down while a new one runs.
 */
#include "backend/account/tables/tables_loader.h"

#include <algorithm>

#include "backend/account/analytics.h"
#include "backend/account/tables/table_files.h"
#include "backend/account/tables/table_sources.h"
#include "backend/account/tables/tables_config.h"
#include "backend/client/debug_logger.h"
#include "base/run_on_worker.h"
#include "base/text.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/packaged_files.h"

namespace Velmor::Dravo {
namespace {

using namespace Tables;
using Location = DravoTableBase::LoadingLocation;
using Resolution = TablesConfig::VersionsResolution;

struct FetchedTable {
    DravoTableBase::Records Records;
    Location From;
};

// The order matters: the local copies are tried first, and the network is reached only when both
// give nothing.
FetchedTable FetchTable(const TableQuery& query, const std::stop_token& stop) {
    DebugLogger::Log("[DravoTable] LoadTask start - {0}", query.Name);
    if (auto records = DravoTableFileLoader::Load(query)) return {std::move(records), Location::Cache};
    if (auto records = DravoTableBuiltInLoader::Load(query)) return {std::move(records), Location::BuiltIn};
    return {DravoTableWebLoader::Load(query, stop), Location::Network};
}

/// A file that cannot be deleted only takes up room, so that is no failure.
template <std::predicate<const TableFile&> Predicate>
void RemoveCachedIf(std::string_view cleanUp, Predicate unwanted) {
    for (const TableFile& file : ListTableFiles(TablesLoader::GetCacheDirectoryPath(), CACHE_EXTENSION)) {
        if (!unwanted(file)) continue;
        DebugLogger::Log("[TablesLoader] {0} - Delete {1}", cleanUp, file.Path.string());
        std::error_code error;
        std::filesystem::remove(file.Path, error);
    }
}

}  // namespace

FilePath TablesLoader::GetCacheDirectoryPath() {
    const FilePath& configured = TablesConfig::PersistentDataPath;
    return (configured.empty() ? DataFolder::Path() : configured) / "DravoTables";
}

void TablesLoader::Add(DravoTableBase& table, std::string name) {
    // Only the address is stored, so the table must stay alive for as long as this loader may load
    // it.
    _loadingItems.push_back({&table, std::move(name)});
}

TaskOf<bool> TablesLoader::Load() {
    const Resolution mode = TablesConfig::Versioning;
    // This must come before the pass: the cache is asked first, so with no version known an old
    // cached file would win over a newer packaged one.
    if (mode != Resolution::ForceExternal) RemoveOutdatedCache();

    std::shared_ptr<Pass> pass = BeginPass();
    bool loaded = co_await LoadAll(pass, mode != Resolution::ForceBuiltIn);
    if (pass->Abandoned) co_return false;

    if (loaded) {
        // Done only after success, as the second pass may need the very files that this would
        // delete.
        RemoveMisversionedCache();
    } else if (mode == Resolution::Default) {
        // Without versions VersionOf answers 0, so the second pass takes any copy it finds. It
        // needs a new Pass, because a stop request cannot be withdrawn and Failed stays set. A
        // pass that StopLoading cut short also ends up here.
        _versions.reset();
        pass = BeginPass();
        loaded = co_await LoadAll(pass, false);
        if (pass->Abandoned) co_return false;
    }

    Analytics::GetInstance().TrackEvent(loaded ? "TablesLoader - Loaded" : "TablesLoader - Failed");
    co_return loaded;
}

void TablesLoader::Reset() {
    DebugLogger::Log("[TablesLoader] Reset");
    Analytics::GetInstance().TrackEvent("TablesLoader - Reset");
    if (_pass) _pass->Abandoned = true;
    StopLoading();
    _versions.reset();
}

void TablesLoader::StopLoading() {
    if (_pass) _pass->Cancellation.request_stop();
}

std::shared_ptr<TablesLoader::Pass> TablesLoader::BeginPass() {
    StopLoading();
    return _pass = std::make_shared<Pass>();
}

TaskOf<bool> TablesLoader::LoadAll(std::shared_ptr<Pass> pass, bool loadVersion) {
    if (_loadingItems.empty()) co_return true;

    if (loadVersion) {
        std::optional<TableVersions> versions = co_await _versionsLoader.Load(pass->Cancellation.get_token());
        // Leaves before the assignment, or a run ended by Reset would bring back the versions that
        // Reset has just cleared.
        if (pass->Cancellation.stop_requested()) co_return false;
        _versions = std::move(versions);
    }

    std::vector<Task> loaders;
    // A task starts when it is made, so all four loaders are under way before the first is
    // awaited.
    for (int i = 0; i < MAX_LOADERS_COUNT; ++i) loaders.push_back(LoadWaitingTables(pass));
    for (const Task& loader : loaders) co_await loader;
    co_return !pass->Failed;
}

Task TablesLoader::LoadWaitingTables(std::shared_ptr<Pass> pass) {
    while (pass->NextItem < _loadingItems.size()) {
        // NextItem moves on before the wait, so no two loaders take the same table. With ten
        // tables the loaders start on items 0 to 3, and whichever finishes first takes item 4.
        // After a stop the remaining items still pass through LoadTable, which fails them without
        // a fetch.
        const Task load = LoadTable(pass, _loadingItems[pass->NextItem++]);
        co_await load;
    }
}

Task TablesLoader::LoadTable(std::shared_ptr<Pass> pass, TablesLoaderItem item) {
    const std::stop_token cancellation = pass->Cancellation.get_token();
    FetchedTable fetched{};
    std::exception_ptr error;
    if (!cancellation.stop_requested()) {
        // Gathered here because TablesConfig belongs to the main thread. GetTablesPath(false)
        // stays with the address that the versions loader used last.
        const TableQuery query{.Factory = item.Table->Factory(),
                               .Name = item.Name,
                               .Version = VersionOf(item.Name),
                               .CacheFolder = GetCacheDirectoryPath(),
                               .BaseUrl = TablesConfig::GetTablesPath(false),
                               .Limits = TablesConfig::TableLimits};
        // The query is captured by copy, so the worker does not depend on this coroutine's frame.
        // Either token ends the download: the worker task's own or that of the pass.
        auto fetch = [query, cancellation](std::stop_token abandoned) {
            return FetchTable(query, EitherStop(abandoned, cancellation).Token());
        };
        try {
            fetched = co_await RunOnWorker(std::move(fetch));
        } catch (const std::exception& failure) {
            DebugLogger::Log("[TablesLoader] Load {0} - Exception: {1}", item.Name, failure.what());
            error = std::current_exception();
        }
    }
    // After Reset the tables must not be touched, even if the fetch succeeded.
    if (pass->Abandoned) co_return;

    if (fetched.Records) {
        item.Table->Merge(std::move(fetched.Records));
        item.Table->Loaded = true;
        item.Table->LoadingFailed = false;
        item.Table->LoadedFrom = fetched.From;
    } else if (!std::exchange(pass->Failed, true)) {
        DebugLogger::LogWarning("[TablesLoader] Loading failed: {0}. StopLoading.", item.Name);
        if (!cancellation.stop_requested()) {
            Analytics::GetInstance().TrackError(Format("Tables - Failed to load table '{0}'", item.Name), error);
        }
        pass->Cancellation.request_stop();
    }
}

std::int64_t TablesLoader::VersionOf(const std::string& name) const {
    return _versions && _versions->contains(name) ? _versions->at(name) : 0;
}

void TablesLoader::RemoveOutdatedCache() {
    const std::vector<TableFile> packaged = ListTableFiles(PackagedFiles::Folder(), PACKAGED_EXTENSION);
    RemoveCachedIf("RemoveOutdatedCache", [&](const TableFile& cached) {
        // A packaged version 7 drives out a cached 5, while a cached 7 or 8 stays.
        return !cached.Table.empty() && std::ranges::any_of(packaged, [&](const TableFile& copy) {
            return EqualsIgnoreCase(copy.Table, cached.Table) && copy.Version > cached.Version;
        });
    });
}

void TablesLoader::RemoveMisversionedCache() const {
    // Without this check an empty list would make every cached file unwanted and clear the whole
    // cache.
    if (!_versions || _versions->empty()) return;
    RemoveCachedIf("RemoveMisversionedCache", [this](const TableFile& cached) {
        return !_versions->contains(cached.Table) || _versions->at(cached.Table) != cached.Version;
    });
}

}  // namespace Velmor::Dravo
