#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "backend/account/tables/dravo_table.h"
#include "platform/net/http.h"
#include "platform/storage/files.h"

namespace Velmor::Dravo::Tables {

/// One table to fetch. It holds all that a source needs, so that the sources can run on a worker.
struct TableQuery {
    DravoTableBase::RecordsFactory Factory;
    std::string Name;
    /// 0 when any version will do.
    std::int64_t Version = 0;
    FilePath CacheFolder;
    std::optional<std::string> BaseUrl;
    HttpLimits Limits;
};

// The three sources block. Each answers with nothing when it has no sound copy of the table, and logs why.

/// Earlier downloads.
struct DravoTableFileLoader {
    static DravoTableBase::Records Load(const TableQuery& query);
};

/// The copies that come with the application.
struct DravoTableBuiltInLoader {
    static DravoTableBase::Records Load(const TableQuery& query);
};

/// The table server. A download with a version goes into the cache.
struct DravoTableWebLoader {
    static DravoTableBase::Records Load(const TableQuery& query, const std::stop_token& stop);
};

/// Writes a download into the cache.
struct DravoTableSaver {
    /// Returns at once. A file that is already there is replaced: it would have served if it were sound.
    static void SaveToCacheAsync(const TableQuery& query, Bytes file);
};

}  // namespace Velmor::Dravo::Tables
