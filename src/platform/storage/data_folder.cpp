#include "platform/storage/data_folder.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>

#include "base/fatal_error.h"
#include "base/log.h"
#include "platform/storage/file_descriptor.h"
#include "platform/storage/key_value_file.h"

namespace Velmor {
namespace {

/// Locks the folder itself, which works on a read-only disk and leaves nothing behind after a crash.
class FolderLock {
public:
    explicit FolderLock(const FilePath& path) : _folder(Open(path)) {
        if (_folder.IsOpen() && flock(_folder.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            throw FatalError(Format("Another copy of the game is running on the data folder {0}.", path.string()));
        }
    }

private:
    static int Open(const FilePath& path) {
        // A folder that cannot be made, as under a file, is one that cannot be written: the game plays on and says so.
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error) Log::Error("Cannot make the data folder {0}: {1}", path.string(), error.message());
        return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }

    FileDescriptor _folder;
};

/// A save may be a while in coming, so the folder is tried at once.
bool CanWriteInto(const FilePath& folder) {
    const FilePath probe = folder / ".writable";
    if (const std::error_code error = WriteFileAtomically(probe, {})) {
        Log::Error("Cannot write into the data folder {0}: {1}; nothing will be kept", folder.string(),
                   error.message());
        return false;
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return true;
}

}  // namespace

struct DataFolder::Contents {
    explicit Contents(FilePath path) : Path(std::move(path)) {}

    FilePath Path;
    FolderLock Lock{Path};
    bool Writable = CanWriteInto(Path);
    KeyValueFile Preferences{Path / "preferences.json", FileAccess::Everyone, &DataFolder::NoteWriteFailure};
    KeyValueFile Credentials{Path / "credentials.json", FileAccess::OwnerOnly, &DataFolder::NoteWriteFailure};
};

DataFolder::DataFolder(const FilePath& path) {
    _cannotWrite = false;
    _contents = std::make_unique<Contents>(std::filesystem::absolute(path));
    _cannotWrite = _cannotWrite || !_contents->Writable;
    _open = this;
}

DataFolder::~DataFolder() {
    _open = nullptr;
}

FilePath DataFolder::DefaultPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return FilePath(data) / "storeys";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw FatalError("There is no home folder to keep the game's data in: give --data-dir.");
    return FilePath(home) / ".local/share/storeys";
}

const FilePath& DataFolder::Path() {
    return Current().Path;
}

KeyValueFile& DataFolder::PreferencesFile() {
    return Current().Preferences;
}

KeyValueFile& DataFolder::CredentialsFile() {
    return Current().Credentials;
}

void DataFolder::Flush() {
    CredentialsFile().Flush();
    PreferencesFile().Flush();
}

DataFolder::Contents& DataFolder::Current() {
    if (!_open) throw std::logic_error("No data folder is open");
    return *_open->_contents;
}

}  // namespace Velmor
