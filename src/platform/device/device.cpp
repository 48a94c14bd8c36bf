/*
 * Answers questions about the machine, such as its id, language and network, and opens pages in
 * the user's browser. OpenUrl accepts web addresses and file addresses of packaged pages, checks
 * them, and passes them to StartBrowser or to a replacement set by SetBrowser. FileUrl writes file
 * addresses in the form that PathOfFileUrl reads back.
 */
#include "platform/device/device.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/log.h"
#include "base/worker.h"
#include "platform/storage/packaged_files.h"
#include "platform/storage/preferences.h"

namespace Velmor {
namespace {

constexpr std::string_view DEVICE_ID_KEY = "deviceId";
constexpr std::string_view FILE_SCHEME = "file://";

// The browser is started by a script, so an address keeps to characters that no shell makes anything of.
bool IsPlainUrl(std::string_view url) {
    return std::ranges::all_of(url, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("-._~:/?#@&+,=%").find(c) != std::string_view::npos;
    });
}

bool IsUnreserved(char c) {
    // The slash is included so that a path keeps its separators in FileUrl.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~/").find(c) != std::string_view::npos;
}

std::optional<FilePath> PathOfFileUrl(std::string_view url) {
    if (!url.starts_with(FILE_SCHEME)) return std::nullopt;
    std::string path;
    for (std::size_t i = FILE_SCHEME.size(); i < url.size(); ++i) {
        if (url[i] != '%') {
            path += url[i];
            continue;
        }
        unsigned byte = 0;
        const auto digits = url.substr(i + 1, 2);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16);
        // Refuses a code cut short ("%4"), one with a wrong digit ("%4g"), and "%00", since a zero
        // byte would end the path early in system calls.
        if (digits.size() != 2 || error != std::errc() || end != digits.data() + 2 || byte == 0) return std::nullopt;
        path += static_cast<char>(byte);
        i += 2;
    }
    return FilePath(path);
}

/// A page of the game's own: a file among the packaged ones, reached without climbing out of their folder.
bool IsPackagedPage(const FilePath& path) {
    const FilePath page = path.lexically_normal();
    const FilePath folder = std::filesystem::absolute(PackagedFiles::Folder()).lexically_normal();
    // Compares whole path components, so a folder "pages" does not match "pages2". The page lies
    // inside when the folder's components run out first.
    const auto [inFolder, inPage] = std::mismatch(folder.begin(), folder.end(), page.begin(), page.end());
    std::error_code error;
    return path.is_absolute() && inFolder == folder.end() && std::find(inPage, page.end(), "..") == page.end() &&
           std::filesystem::is_regular_file(page, error);
}

// When set, it receives the address in place of a real browser, after the same checks.
std::function<void(const std::string&)> testBrowser;

// Takes a copy because the argument array needs writable characters. True means that the program
// was started, not that a page was shown.
bool StartBrowser(std::string url) {
    std::string program = "xdg-open";
    const std::array<char*, 3> arguments{program.data(), url.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself and does not report through errno.
    if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ)) {
        Log::Error("Cannot open {0}: {1}: {2}", url, program, std::strerror(error));
        return false;
    }
    // The child may live as long as the browser does, so it is polled: a blocking wait would hold up quitting.
    WorkerPool::Run([child](std::stop_token stop) {
        // With WNOHANG, waitpid gives 0 while the child runs. Collecting it once it ends keeps it
        // from staying behind as a zombie process.
        while (waitpid(child, nullptr, WNOHANG) == 0 && SleepFor(stop, std::chrono::seconds(1))) {
        }
    });
    return true;
}

}  // namespace

std::string Device::UniqueIdentifier() {
    static std::mutex mutex;
    // Without the lock, two threads asking for the first time could each make an id, and one of
    // them would hold an id that is not the stored one.
    const std::scoped_lock lock(mutex);
    if (auto stored = CredentialStore::Get(DEVICE_ID_KEY); stored && !stored->empty()) return std::move(*stored);

    std::random_device entropy;
    // Four 32-bit numbers, each padded to 8 digits, make 32 hex digits.
    const std::string id = Format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
    CredentialStore::Set(DEVICE_ID_KEY, id);
    return id;
}

std::string Device::SystemLocale() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // Cuts off encoding, variant and further choices: "de_DE.UTF-8" gives "de_DE", and "de:en"
        // gives "de". A variable set to nothing is passed over.
        if (value && *value) return {value, std::strcspn(value, ".:@")};
    }
    return {};
}

Reachability Device::InternetReachability() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return Reachability::Offline;
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface may come without an address, and then this pointer is null.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        // Masks both flags but expects only IFF_RUNNING, which leaves out loopback. Online
        // therefore means a running interface with an IP address, not that a server answers.
        const bool running = (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
        if (running && (family == AF_INET || family == AF_INET6)) return Reachability::Online;
    }
    return Reachability::Offline;
}

bool Device::OpenUrl(const std::string& url) {
    const bool web = url.starts_with("http://") || url.starts_with("https://");
    // Decoded before the check, so the folder test sees the real path and not its percent codes.
    const auto file = PathOfFileUrl(url);
    if (!IsPlainUrl(url) || (!web && !(file && IsPackagedPage(*file)))) {
        Log::Error("Not a web address, nor a page of the game: {0}", url);
        return false;
    }
    if (!testBrowser) return StartBrowser(url);
    testBrowser(url);
    return true;
}

std::string Device::FileUrl(const FilePath& path) {
    std::string url(FILE_SCHEME);
    for (const char c : std::filesystem::absolute(path).lexically_normal().string()) {
        // The cast keeps bytes above 127 positive, so "é" in UTF-8 becomes "%C3%A9".
        url += IsUnreserved(c) ? std::string(1, c) : Format("%{0:02X}", static_cast<unsigned char>(c));
    }
    return url;
}

void Device::SetBrowser(std::function<void(const std::string&)> browser) {
    // An empty function brings the real browser back.
    testBrowser = std::move(browser);
}

}  // namespace Velmor
