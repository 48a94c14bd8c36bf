#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Velmor {

using FilePath = std::filesystem::path;

/// The whole of a regular file; none if it is missing, unreadable or longer than `maxBytes`.
std::optional<std::string> ReadFile(const FilePath& path, std::size_t maxBytes = 256 << 20);

enum class FileAccess { Everyone, OwnerOnly };

/// Writes to a temporary name, syncs and renames, making the folder if need be. However it ends, the old file or the
/// new one is there, whole.
[[nodiscard]] std::error_code WriteFileAtomically(const FilePath& path, std::string_view content,
                                                  FileAccess access = FileAccess::Everyone);

/// Leaves a regular file to its owner alone, as mode 0600, unless it is already kept from everyone else. A link, and
/// what it leads to, are left as they are. True when it took something away.
bool RestrictToOwner(const FilePath& path);

enum class WriteStep { Create, Write, Sync, Rename, SyncFolder };

/// For tests: `allow` is asked before each step of every atomic write, and fails the step by answering false.
void InterceptWrites(std::function<bool(WriteStep)> allow);

}  // namespace Velmor
