#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http.h"
#include "platform/storage/files.h"

namespace Velmor {
class DravoObject;
}

namespace Velmor::Dravo {

/// Where the tables come from; one set of values for the process. Main thread only.
class TablesConfig {
public:
    enum class VersionsResolution {
        Default,        ///< By the versions file, and without it if that fails.
        ForceBuiltIn,   ///< Without the versions file.
        ForceExternal,  ///< By the versions file, with no second pass.
    };

    /// Takes the base addresses from "tables_path". Throws if one of them is not text.
    static void Init(const DravoObject& data);

    /// The current base address, or with `next` the one after it, which then is current. None if there are none.
    static std::optional<std::string> GetTablesPath(bool next);

    static inline VersionsResolution Versioning = VersionsResolution::Default;

    /// The folder that holds the cache. While it is empty, the open data folder does.
    static inline FilePath PersistentDataPath;

    /// Each ends in a slash.
    static inline std::vector<std::string> TablesUrls;

    static inline HttpLimits VersionsLimits{std::chrono::seconds(1), std::chrono::seconds(3), 1 << 20};
    static inline HttpLimits TableLimits{std::chrono::seconds(3), std::chrono::seconds(15), 4 << 20};

private:
    static inline int _tablesUrlIndex = 0;
};

}  // namespace Velmor::Dravo
