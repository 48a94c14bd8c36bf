#pragma once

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

private:
    struct Contents;

    static Contents& Current();

    static inline DataFolder* _open = nullptr;
    std::unique_ptr<Contents> _contents;
};

}  // namespace Velmor
