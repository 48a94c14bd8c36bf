/*
 * Fetches one table from the cache folder, the packaged files or the table server, and writes
 * versioned downloads back to the cache. The loaders share one contract: records on success, a
 * null result on failure, with parse errors caught and logged here. That lets a caller try one
 * source after another without handling exceptions. Only the web loader tries again and heeds a
 * stop request.
 */
#include "backend/account/tables/table_sources.h"

#include "backend/account/tables/table_files.h"
#include "backend/account/tables/table_parser.h"
#include "backend/client/debug_logger.h"
#include "base/clock.h"
#include "base/text.h"
#include "base/worker.h"
#include "platform/storage/packaged_files.h"

namespace Velmor::Dravo::Tables {
namespace {

using Records = DravoTableBase::Records;

constexpr int DOWNLOAD_TRIES = 3;
constexpr Duration RETRY_DELAY = 100ms;

Records ReadTableFile(const TableQuery& query, const FilePath& path) {
    const auto file = ReadFile(path, DravoTableGZipReader::MAX_UNPACKED_BYTES);
    // Thrown rather than returned, so that it reaches the same handlers in the loaders as a parse
    // error does.
    if (!file) throw std::runtime_error("The file cannot be opened or is too large");
    return DravoTableGZipReader::Read(query.Factory, AsBytes(*file));
}

bool Exists(const FilePath& path) {
    // With the error code the check does not throw, and a path that cannot be examined counts as
    // absent.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

Records FailDownload(const TableQuery& query, std::string_view reason) {
    DebugLogger::Log("[DravoTable] Failed to load table - {0}   ({1})", query.Name, reason);
    return nullptr;
}

Records ReadDownload(const TableQuery& query, Bytes file) {
    try {
        // Parsing comes before saving, so a body that does not parse never reaches the cache. It
        // also only views the bytes, which leaves them to be moved into the saver afterwards.
        Records records = DravoTableGZipReader::Read(query.Factory, file);
        // With version 0 there is no known number to file the download under, so it is used but
        // not kept.
        if (query.Version >= 1) {
            DebugLogger::Log("[DravoTable] Table ready - {0}", query.Name);
            DravoTableSaver::SaveToCacheAsync(query, std::move(file));
        }
        return records;
    } catch (const std::exception& error) {
        DebugLogger::Log("[DravoTable] Failed to parse table - {0} - {1}", query.Name, error.what());
        return nullptr;
    }
}

}  // namespace

Records DravoTableFileLoader::Load(const TableQuery& query) {
    const FilePath path = FindTableFile(query.CacheFolder, query.Name, query.Version, CACHE_EXTENSION);
    if (!Exists(path)) return nullptr;

    try {
        Records records = ReadTableFile(query, path);
        DebugLogger::Log("[DravoTable] Table ready (from cache) - {0}", query.Name);
        return records;
    } catch (const std::exception&) {
        DebugLogger::Log("[DravoTable] Failed to read file - {0}", query.Name);
        return nullptr;
    }
}

Records DravoTableBuiltInLoader::Load(const TableQuery& query) {
    DebugLogger::Log("[DravoTable] Reading the built-in copy - {0}", query.Name);
    // Packaged files are looked up by the lower-case name, cached ones by the name as given. This
    // is why RemoveOutdatedCache compares the two without regard to case.
    const FilePath path =
        FindTableFile(PackagedFiles::Folder(), ToLower(query.Name), query.Version, PACKAGED_EXTENSION);
    if (!Exists(path)) {
        DebugLogger::Log("[DravoTable] Built-in copy not found - {0}", path.filename().string());
        return nullptr;
    }

    try {
        Records records = ReadTableFile(query, path);
        DebugLogger::Log("[DravoTable] Table ready (built-in) - {0}", query.Name);
        return records;
    } catch (const std::exception& error) {
        DebugLogger::Log("[DravoTable] Failed to read file - {0} - {1}", query.Name, error.what());
        return nullptr;
    }
}

Records DravoTableWebLoader::Load(const TableQuery& query, const std::stop_token& stop) {
    if (!query.BaseUrl) return FailDownload(query, "loader failed");

    const std::string url = *query.BaseUrl + TableFileName(query.Name, query.Version, CACHE_EXTENSION);
    DebugLogger::Log("[DravoTable] Loading table {0}", url);
    for (int attempt = 0; attempt < DOWNLOAD_TRIES; ++attempt) {
        // The first try goes out at once and the two others wait 100 ms each. A stop during the
        // wait is picked up by the check below, before another request is made.
        if (attempt > 0 && SleepFor(stop, RETRY_DELAY)) {
            DebugLogger::Log("[DravoTable] Retry #{0} to load table - {1}", attempt, query.Name);
        }
        if (stop.stop_requested()) return FailDownload(query, "task canceled");

        HttpResponse response = HttpGet(url, query.Limits, stop);
        // Checked again because the stop may have come during the request, and its response is
        // then dropped unread.
        if (stop.stop_requested()) return FailDownload(query, "task canceled");
        // A timeout ends the download at once, since another try could cost the full time limit
        // again. Other failures, and a body that does not parse, go on to the next try.
        if (response.Outcome == HttpOutcome::TimedOut) return FailDownload(query, "timeout");

        if (!response.Succeeded()) {
            // Called for its log line only; the loop goes on.
            FailDownload(query, "loader failed");
        } else if (Records records = ReadDownload(query, std::move(response.Body))) {
            return records;
        }
    }
    return nullptr;
}

void DravoTableSaver::SaveToCacheAsync(const TableQuery& query, Bytes file) {
    const FilePath path = query.CacheFolder / TableFileName(query.Name, query.Version, CACHE_EXTENSION);
    DebugLogger::Log("[DravoTable] Save to cache {0}", path.string());
    // The job owns its path, name and bytes, because the query may be gone by the time it runs. A
    // failed write is only logged: the records are already in use.
    WorkerPool::Run([path, name = query.Name, file = std::move(file)](std::stop_token) {
        if (const std::error_code error = WriteFileAtomically(path, AsText(file))) {
            DebugLogger::Log("[DravoTable] Failed to save to cache - {0} - {1}", name, error.message());
        }
    });
}

}  // namespace Velmor::Dravo::Tables
