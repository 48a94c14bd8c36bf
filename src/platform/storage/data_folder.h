#pragma once

#include <atomic>
#include <memory>

#include "platform/storage/files.h"

namespace Velmor {

class KeyValueFile;

/// The folder of everything that the game keeps. While one is open, no other process can open it, and `Preferences`
/// and `CredentialStore` live in it; closing it saves them.
class DataFolder {
public:
    /// Makes the folder if need be. Throws `FatalError` if another process has it open.
    explicit DataFolder(const FilePath& path);
    ~DataFolder();

    /// "$XDG_DATA_HOME/storeys".
    static FilePath DefaultPath();

    /// Of the open folder.
    static const FilePath& Path();
    static KeyValueFile& PreferencesFile();
    static KeyValueFile& CredentialsFile();

    /// Returns once the preferences and credentials are on the disk.
    static void Flush();

    /// Whether the folder could not be made or written when it was opened, or a save has failed since. The game goes on
    /// without it, but keeps nothing. Any thread may ask.
    static bool CannotWrite() { return _cannotWrite; }

private:
    struct Contents;

    static Contents& Current();
    static void NoteWriteFailure() { _cannotWrite = true; }

    static inline DataFolder* _open = nullptr;
    static inline std::atomic<bool> _cannotWrite = false;
    std::unique_ptr<Contents> _contents;
};

}  // namespace Velmor
