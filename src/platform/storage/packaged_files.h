#pragma once

#include "platform/storage/files.h"

namespace Velmor {

/// The read-only files that come with the game: "assets" beside the program, or "share/storeys" of an installation.
class PackagedFiles {
public:
    static FilePath Folder();

    /// For tests that bring packaged files of their own; an empty path goes back to the game's.
    static void SetFolder(FilePath folder);

    static std::optional<std::string> Read(std::string_view name);

    /// For a file without which the game cannot run: throws `FatalError` if it is missing.
    static std::string Require(std::string_view name);
    /// The same for a file that its user reads bit by bit.
    static FilePath RequirePath(std::string_view name);
};

}  // namespace Velmor
