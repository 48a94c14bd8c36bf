#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/files.h"

namespace Velmor::Dravo {

inline constexpr std::string_view CACHE_EXTENSION = ".json.gz";
inline constexpr std::string_view PACKAGED_EXTENSION = ".jsongz";

/// A file named "<version>_<table><extension>".
struct TableFile {
    FilePath Path;
    /// Empty if the file is not named that way.
    std::string Table;
    std::int64_t Version = 0;
};

std::string TableFileName(std::string_view table, std::int64_t version, std::string_view extension);

/// Every file in `folder` with that extension; none if the folder cannot be read.
std::vector<TableFile> ListTableFiles(const FilePath& folder, std::string_view extension);

/// Where the table's file of that version would be. Without a version (0 or less) it is the newest that is there.
FilePath FindTableFile(const FilePath& folder, std::string_view table, std::int64_t version,
                       std::string_view extension);

}  // namespace Velmor::Dravo
