/*
 * Builds and parses the names of table files and finds the file for a table and version.
 */
#include "backend/account/tables/table_files.h"

#include <optional>

#include "base/format.h"
#include "base/numbers.h"

namespace Velmor::Dravo {
namespace {

TableFile Describe(const FilePath& path, std::string_view stem) {
    // The first underscore splits the name, so "12_a_b" is version 12 of table "a_b". Without a
    // number before it the table stays empty.
    const std::size_t split = stem.find('_');
    const auto version = split == std::string_view::npos ? std::nullopt : ParseLong(stem.substr(0, split));
    if (!version) return {.Path = path};
    return {.Path = path, .Table = std::string(stem.substr(split + 1)), .Version = *version};
}

}  // namespace

std::string TableFileName(std::string_view table, std::int64_t version, std::string_view extension) {
    return Format("{0}_{1}{2}", version, table, extension);
}

std::vector<TableFile> ListTableFiles(const FilePath& folder, std::string_view extension) {
    std::vector<TableFile> files;
    std::error_code error;
    // The overloads with `error` do not throw. A failure midway ends the loop, and the files found
    // so far are returned.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (!name.ends_with(extension)) continue;
        files.push_back(Describe(entry->path(), name.substr(0, name.size() - extension.size())));
    }
    return files;
}

FilePath FindTableFile(const FilePath& folder, std::string_view table, std::int64_t version,
                       std::string_view extension) {
    if (version <= 0) {
        std::optional<TableFile> newest;
        for (TableFile& file : ListTableFiles(folder, extension)) {
            // Of two files with the same version the first one listed stays.
            if (file.Table == table && (!newest || file.Version > newest->Version)) newest = std::move(file);
        }
        if (newest) return newest->Path;
    }
    // Reached without a version too if no file matches, so the path may name a file that does not
    // exist.
    return folder / TableFileName(table, version, extension);
}

}  // namespace Velmor::Dravo
