/*
 * Finds the folder of the game's own files on first use, remembers it under a mutex and reads
 * files from it by relative name. `Read` leaves a missing file to the caller, while the two
 * `Require` methods throw.
 */
#include "platform/storage/packaged_files.h"

#include <mutex>

#include "base/fatal_error.h"
#include "base/format.h"

namespace Velmor {
namespace {

std::mutex mutex;
FilePath folder;

// A program at /usr/bin/game looks for /usr/bin/assets, then /usr/share/storeys. If neither exists
// the first is returned, so the error names that path.
FilePath FindFolder() {
    std::error_code error;
    const FilePath programs = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    const FilePath installed = programs.parent_path() / "share/storeys";
    const FilePath beside = programs / "assets";
    return !std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error) ? installed : beside;
}

FatalError Missing(const FilePath& file) {
    return FatalError(Format("The game's file {0} is missing.", file.string()));
}

}  // namespace

FilePath PackagedFiles::Folder() {
    const std::scoped_lock lock(mutex);
    if (folder.empty()) folder = FindFolder();
    return folder;
}

void PackagedFiles::SetFolder(FilePath path) {
    const std::scoped_lock lock(mutex);
    folder = std::move(path);
}

std::optional<std::string> PackagedFiles::Read(std::string_view name) {
    return ReadFile(Folder() / name);
}

std::string PackagedFiles::Require(std::string_view name) {
    auto content = Read(name);
    if (!content) throw Missing(Folder() / name);
    return std::move(*content);
}

FilePath PackagedFiles::RequirePath(std::string_view name) {
    FilePath file = Folder() / name;
    // A folder of that name, or a failed query, counts as missing too.
    if (std::error_code error; !std::filesystem::is_regular_file(file, error)) throw Missing(file);
    return file;
}

}  // namespace Velmor
