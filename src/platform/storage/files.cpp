/*
 * Reads whole files and replaces them in one step. A write fills a hidden temporary file beside
 * the target, syncs it, renames it over the target and then syncs the folder, so that the rename
 * lasts too. Failures come back as `errno` turned into a `std::error_code`, so nothing may disturb
 * `errno` between a failing call and `LastError`. One mutex guards every write and the test hook.
 */
#include "platform/storage/files.h"

#include <cerrno>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/storage/file_descriptor.h"

namespace Velmor {
namespace {

// One write at a time, so that two of the same file never share the temporary name.
std::mutex writeMutex;
std::function<bool(WriteStep)> interceptor;

// A refused step sets `errno`, so that to `LastError` it looks like a step that the disk refused.
bool Allowed(WriteStep step) {
    if (!interceptor || interceptor(step)) return true;
    errno = EIO;
    return false;
}

bool WriteAll(const FileDescriptor& file, std::string_view content) {
    // `write` may take only a part, so the rest is offered again; a call that a signal interrupted
    // is simply repeated.
    while (!content.empty()) {
        const ssize_t count = write(file.Number(), content.data(), content.size());
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) content.remove_prefix(count);
    }
    return true;
}

std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::error_code WriteAndSync(const FilePath& path, std::string_view content, FileAccess access) {
    // A temporary file left by a killed run would make `O_EXCL` fail below.
    unlink(path.c_str());
    if (!Allowed(WriteStep::Create)) return LastError();
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    const FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    const bool written = file.IsOpen() && Allowed(WriteStep::Write) && WriteAll(file, content) &&
                         Allowed(WriteStep::Sync) && fsync(file.Number()) == 0;
    // The error is read before `file` goes out of scope, so closing it cannot replace `errno`.
    return written ? std::error_code() : LastError();
}

}  // namespace

std::optional<std::string> ReadFile(const FilePath& path, std::size_t maxBytes) {
    // `O_NONBLOCK` keeps the open from waiting on a pipe, which the `S_ISREG` check then turns
    // away.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file.IsOpen() || fstat(file.Number(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (static_cast<std::size_t>(status.st_size) > maxBytes) return std::nullopt;

    std::string content(status.st_size, '\0');
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t count = read(file.Number(), content.data() + done, content.size() - done);
        // A count of 0 means that the file shrank after `fstat`; half a file is never returned.
        if (count == 0 || (count < 0 && errno != EINTR)) return std::nullopt;
        if (count > 0) done += count;
    }
    return content;
}

bool RestrictToOwner(const FilePath& path) {
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file.IsOpen() || fstat(file.Number(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    // Mode 0644 leaves 044 here and goes on to be restricted; 0600 and 0700 leave 0.
    if ((status.st_mode & 07777 & ~S_IRWXU) == 0) return false;
    return fchmod(file.Number(), 0600) == 0;
}

std::error_code WriteFileAtomically(const FilePath& path, std::string_view content, FileAccess access) {
    const std::scoped_lock lock(writeMutex);
    const FilePath folder = path.has_parent_path() ? path.parent_path() : ".";
    // It has to be in the same folder, because `rename` cannot cross file systems.
    const FilePath temporary = folder / ("." + path.filename().string() + ".tmp");

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) error = WriteAndSync(temporary, content, access);
    if (!error && !(Allowed(WriteStep::Rename) && rename(temporary.c_str(), path.c_str()) == 0)) error = LastError();
    if (error) {
        unlink(temporary.c_str());
        return error;
    }

    // The new file is already in place, so an error from here on does not mean that the old one is
    // still there.
    if (!Allowed(WriteStep::SyncFolder)) return LastError();
    const FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot sync a folder, and say so with EINVAL.
    const bool synced = directory.IsOpen() && (fsync(directory.Number()) == 0 || errno == EINVAL);
    return synced ? std::error_code() : LastError();
}

void InterceptWrites(std::function<bool(WriteStep)> allow) {
    const std::scoped_lock lock(writeMutex);
    interceptor = std::move(allow);
}

}  // namespace Velmor
