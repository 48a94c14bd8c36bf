/*
 * Downloads version.json and turns it into a map from table names to versions. Load makes up to
 * three tries, moving to the next server address for each, and Examine, ReadBody and
 * ParseVersionsJson sort every response into versions, a final failure or a reason to try again.
 * Requests run on a worker, the rest on the caller's side. An empty result is not an error for the
 * caller, which can go on without versions.
 */
#include "backend/account/tables/tables_versions_loader.h"

#include "backend/account/analytics.h"
#include "backend/account/tables/table_parser.h"
#include "backend/account/tables/tables_config.h"
#include "backend/client/debug_logger.h"
#include "base/main_thread.h"
#include "base/run_on_worker.h"

namespace Velmor::Dravo::Tables {
namespace {

constexpr int TRIES = 3;
constexpr Duration RETRY_DELAY = 500ms;
constexpr int NOT_FOUND = 404;

// As tests the stored type, so the text "7" and the number 7.0 are refused instead of converted. A
// version such as 5000000000 is stored as a 64-bit value and takes the second path.
std::int64_t RequireVersion(const DravoValue& value) {
    if (const auto* small = value.As<int>()) return *small;
    const bool whole = value.As<std::int64_t>() || value.As<std::uint64_t>();
    if (const auto version = whole ? value.ConvertTo<std::int64_t>() : std::nullopt) return *version;
    throw MalformedData("A table's version must be a whole number");
}

Task Ring(Duration length, Completion<bool> done) {
    co_await Delay(length);
    done.Set(true);
}

/// True when the whole time has passed. A stop ends the wait at the main thread's next turn, not inside the call that
/// asks for it.
TaskOf<bool> DelayUnlessStopped(Duration length, std::stop_token stop) {
    const Completion<bool> done;
    const Task timer = Ring(length, done);
    // If the stop was requested earlier, the callback runs right here in the constructor, and the
    // posted call still ends the wait.
    const std::stop_callback wake(stop, [done] { MainThread::Post([done] { done.Set(false); }); });
    const bool whole = co_await done;
    // After a stop the timer would otherwise run on for the rest of its length.
    timer.Cancel();
    co_return whole;
}

}  // namespace

TaskOf<std::optional<TableVersions>> TablesVersionsLoader::Load(std::stop_token cancellation) {
    Outcome outcome;
    for (int tries = 0; tries < TRIES && !cancellation.stop_requested(); ++tries) {
        // Without a table server there is nothing to try again for, and a game played offline starts at once.
        const std::optional<std::string> base = TablesConfig::GetTablesPath(true);
        if (!base) break;

        const std::string url = *base + "version.json";
        DebugLogger::Log("[TablesVersionsLoader] LoadVersion ({0}) {1}", tries, url);
        // The limits are copied while still on the main thread, as the worker may not read
        // TablesConfig.
        auto fetch = [url, cancellation, limits = TablesConfig::VersionsLimits](std::stop_token abandoned) {
            return HttpGet(url, limits, EitherStop(abandoned, cancellation).Token());
        };
        const HttpResponse response = co_await RunOnWorker(std::move(fetch));
        // What a try that has been called off brings comes too late.
        if (cancellation.stop_requested()) break;
        outcome = Examine(url, response);
        // Retry is unset after success as well as after a final failure; Versions tells the two
        // apart.
        if (!outcome.Retry) break;
        // Every failed try is followed by a wait, the last too.
        if (!co_await DelayUnlessStopped(RETRY_DELAY, cancellation)) break;
    }

    if (cancellation.stop_requested()) DebugLogger::Log("[TablesVersionsLoader] LoadVersion task canceled");
    // Also reached after a stop and when there is no server address, so both count as failed in
    // the analytics.
    if (!outcome.Versions) {
        DebugLogger::Log("[TablesVersionsLoader] LoadVersion Failed");
        Analytics::GetInstance().TrackEvent("Tables - LoadVersion Failed");
    }
    co_return std::move(outcome.Versions);
}

TablesVersionsLoader::Outcome TablesVersionsLoader::Examine(const std::string& url, const HttpResponse& response) {
    const auto retryAfter = [](std::string_view error) -> Outcome {
        DebugLogger::Log("[TablesVersionsLoader] LoadVersion - Exception: {0}", error);
        return {.Retry = true};
    };

    switch (response.Outcome) {
        case HttpOutcome::Answered: break;
        // Without a network the other addresses would fail as well, so the remaining tries are
        // dropped.
        case HttpOutcome::NoConnection:
            DebugLogger::Log(
                "[TablesVersionsLoader] LoadVersion HttpRequestException - network is unreachable - will not rety. {0}",
                response.Error);
            return {};
        // One that the caller did not ask for, which gets its word here.
        case HttpOutcome::Cancelled: DebugLogger::Log("[TablesVersionsLoader] LoadVersion - TaskCanceled"); return {};
        case HttpOutcome::TimedOut: return {.Retry = true};
        default: return retryAfter(response.Error);
    }

    try {
        // Malformed JSON throws out of the parser and so leads to another try, at the next
        // address.
        return ReadBody(url, response);
    } catch (const std::exception& error) {
        return retryAfter(error.what());
    }
}

TablesVersionsLoader::Outcome TablesVersionsLoader::ReadBody(const std::string& url, const HttpResponse& response) {
    Analytics& analytics = Analytics::GetInstance();
    const std::string_view body = AsText(response.Body);
    // The status is looked at only when the body is empty. A 404 is then final, and any other
    // status leads to another try; a body with content is parsed whatever the status.
    if (body.empty()) {
        const std::string status = HttpStatusName(response.Status);
        analytics.TrackEvent("Tables - LoadVersion Failed to load url",
                             {{"HttpStatus", status}, {"HttpStatusCode", response.Status}, {"url", url}});
        if (response.Status != NOT_FOUND) return {.Retry = true};
        DebugLogger::Log("[TablesVersionsLoader] LoadVersion StatusCode = {0} - will not rety", status);
        return {};
    }

    std::optional<TableVersions> versions = ParseVersionsJson(body);
    if (versions) {
        DebugLogger::Log("[TablesVersionsLoader] LoadVersion done - {0} items", versions->size());
    } else {
        analytics.TrackEvent("Tables - LoadVersion Failed to prase versions json", {{"url", url}, {"json", body}});
    }
    return {.Versions = std::move(versions)};
}

// Has three ways to end. The documents {} and [] throw, which leads to another try. The document
// null, or a "tables" that is no list, gives nothing, which is final. An empty list gives an empty
// map, and every table then loads in any version.
std::optional<TableVersions> TablesVersionsLoader::ParseVersionsJson(std::string_view json) {
    const DravoValue root = DravoTableParser::ParseJson(json);
    const DravoObject& document = OrEmpty(root.AsObject());
    if (!root.IsNull() && !document.Contains("tables")) throw MalformedData("The versions file names no tables");

    const DravoListPtr tables = document["tables"].AsList();
    if (!tables) {
        DebugLogger::Log("[TablesVersionsLoader] Faield to prase versions json");
        return std::nullopt;
    }

    TableVersions versions;
    for (const DravoValue& element : *tables) {
        const DravoObject& entry = OrEmpty(element.AsObject());
        // An incomplete entry is passed over, but a wrong type of name or version below throws and
        // discards the whole file.
        if (!entry.Contains("name") || !entry.Contains("version")) continue;
        const std::string* name = entry["name"].As<std::string>();
        if (!name) throw MalformedData("A table's name must be text");
        // If a name comes twice, the later entry wins.
        versions[*name] = RequireVersion(entry["version"]);
    }
    return versions;
}

}  // namespace Velmor::Dravo::Tables
