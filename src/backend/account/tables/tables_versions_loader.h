#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/task.h"

namespace Velmor {
struct HttpResponse;
}

namespace Velmor::Dravo::Tables {

/// The current version of each table, by its name.
using TableVersions = std::map<std::string, std::int64_t>;

/// Fetches the versions file, trying the table servers in turn.
class TablesVersionsLoader : public Object {
public:
    /// None when no usable file arrived.
    TaskOf<std::optional<TableVersions>> Load(std::stop_token cancellation);

    /// None for null and when "tables" is not a list. Throws for anything else that is not a versions file.
    static std::optional<TableVersions> ParseVersionsJson(std::string_view json);

private:
    /// What one try came to.
    struct Outcome {
        std::optional<TableVersions> Versions;
        bool Retry = false;
    };

    static Outcome Examine(const std::string& url, const HttpResponse& response);
    static Outcome ReadBody(const std::string& url, const HttpResponse& response);
};

}  // namespace Velmor::Dravo::Tables
