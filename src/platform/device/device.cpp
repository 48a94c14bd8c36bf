#include "platform/device/device.h"

#include <array>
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
#include "platform/storage/preferences.h"

namespace Velmor {
namespace {

constexpr std::string_view DEVICE_ID_KEY = "deviceId";

std::function<void(const std::string&)> testBrowser;

bool StartBrowser(std::string url) {
    std::string program = "xdg-open";
    const std::array<char*, 3> arguments{program.data(), url.data(), nullptr};
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ)) {
        Log::Error("Cannot open {0}: {1}: {2}", url, program, std::strerror(error));
        return false;
    }
    // The child may live as long as the browser does, so it is polled: a blocking wait would hold up quitting.
    WorkerPool::Run([child](std::stop_token stop) {
        while (waitpid(child, nullptr, WNOHANG) == 0 && SleepFor(stop, std::chrono::seconds(1))) {
        }
    });
    return true;
}

}  // namespace

std::string Device::UniqueIdentifier() {
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    if (auto stored = CredentialStore::Get(DEVICE_ID_KEY); stored && !stored->empty()) return std::move(*stored);

    std::random_device entropy;
    const std::string id = Format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
    CredentialStore::Set(DEVICE_ID_KEY, id);
    return id;
}

std::string Device::SystemLocale() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return {value, std::strcspn(value, ".:@")};
    }
    return {};
}

Reachability Device::InternetReachability() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return Reachability::Offline;
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        const bool running = (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
        if (running && (family == AF_INET || family == AF_INET6)) return Reachability::Online;
    }
    return Reachability::Offline;
}

bool Device::OpenUrl(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        Log::Error("Not a web address: {0}", url);
        return false;
    }
    if (!testBrowser) return StartBrowser(url);
    testBrowser(url);
    return true;
}

void Device::SetBrowser(std::function<void(const std::string&)> browser) {
    testBrowser = std::move(browser);
}

}  // namespace Velmor
