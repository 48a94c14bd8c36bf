#include "backend/account/tables/tables_versions_loader.h"

#include "backend/account/analytics.h"
#include "backend/account/tables/table_parser.h"
#include "backend/account/tables/tables_config.h"
#include "backend/client/debug_logger.h"
#include "base/run_on_worker.h"

namespace Velmor::Dravo::Tables {
namespace {

constexpr int TRIES = 3;
constexpr Duration RETRY_DELAY = 500ms;
constexpr int NOT_FOUND = 404;

std::int64_t RequireVersion(const DravoValue& value) {
    if (const auto* small = value.As<int>()) return *small;
    const bool whole = value.As<std::int64_t>() || value.As<std::uint64_t>();
    if (const auto version = whole ? value.ConvertTo<std::int64_t>() : std::nullopt) return *version;
    throw MalformedData("A table's version must be a whole number");
}

}  // namespace

TaskOf<std::optional<TableVersions>> TablesVersionsLoader::Load(std::stop_token cancellation) {
    Outcome outcome;
    for (int tries = 0; tries < TRIES; ++tries) {
        if (tries > 0 && !cancellation.stop_requested()) co_await Delay(RETRY_DELAY);
        if (cancellation.stop_requested()) {
            DebugLogger::Log("[TablesVersionsLoader] LoadVersion task canceled");
            break;
        }

        // Without a table server there is nothing to try again for, and a game played offline starts at once.
        const std::optional<std::string> base = TablesConfig::GetTablesPath(true);
        if (!base) break;

        const std::string url = *base + "version.json";
        DebugLogger::Log("[TablesVersionsLoader] LoadVersion ({0}) {1}", tries, url);
        auto fetch = [url, cancellation, limits = TablesConfig::VersionsLimits](std::stop_token abandoned) {
            return HttpGet(url, limits, EitherStop(abandoned, cancellation).Token());
        };
        const HttpResponse response = co_await RunOnWorker(std::move(fetch));
        outcome = Examine(url, response);
        if (!outcome.Retry) break;
    }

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
        case HttpOutcome::NoConnection:
            DebugLogger::Log(
                "[TablesVersionsLoader] LoadVersion HttpRequestException - network is unreachable - will not rety. {0}",
                response.Error);
            return {};
        case HttpOutcome::Cancelled: DebugLogger::Log("[TablesVersionsLoader] LoadVersion - TaskCanceled"); return {};
        case HttpOutcome::TimedOut: return {.Retry = true};
        default: return retryAfter(response.Error);
    }

    try {
        return ReadBody(url, response);
    } catch (const std::exception& error) {
        return retryAfter(error.what());
    }
}

TablesVersionsLoader::Outcome TablesVersionsLoader::ReadBody(const std::string& url, const HttpResponse& response) {
    Analytics& analytics = Analytics::GetInstance();
    const std::string_view body = AsText(response.Body);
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
        if (!entry.Contains("name") || !entry.Contains("version")) continue;
        const std::string* name = entry["name"].As<std::string>();
        if (!name) throw MalformedData("A table's name must be text");
        versions[*name] = RequireVersion(entry["version"]);
    }
    return versions;
}

}  // namespace Velmor::Dravo::Tables
