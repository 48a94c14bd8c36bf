#include "platform/net/resolver.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <netdb.h>

namespace Velmor {
namespace {

std::vector<SocketAddress> LookUp(const std::string& host, std::uint16_t port, int flags) {
    addrinfo hints{};
    hints.ai_flags = flags | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_DGRAM;  // Any one type, or each address comes once per type.
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return {};
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> guard(found, freeaddrinfo);

    std::vector<SocketAddress> addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        SocketAddress& address = addresses.emplace_back();
        std::memcpy(&address.Storage, entry->ai_addr, entry->ai_addrlen);
        address.Size = entry->ai_addrlen;
    }
    return addresses;
}

struct PendingLookUp {
    std::mutex Mutex;
    std::condition_variable_any Finished;
    std::optional<std::vector<SocketAddress>> Addresses;
};

}  // namespace

std::vector<SocketAddress> ResolveHost(std::string host, std::uint16_t port, std::chrono::milliseconds timeout,
                                       const std::stop_token& stop) {
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    if (host.empty() || stop.stop_requested()) return {};
    if (auto written = LookUp(host, port, AI_NUMERICHOST); !written.empty()) return written;

    const auto pending = std::make_shared<PendingLookUp>();
    std::jthread thread([pending, host, port] {
        auto addresses = LookUp(host, port, 0);
        const std::scoped_lock lock(pending->Mutex);
        pending->Addresses = std::move(addresses);
        pending->Finished.notify_one();
    });

    std::unique_lock lock(pending->Mutex);
    if (pending->Finished.wait_for(lock, stop, timeout, [&] { return pending->Addresses.has_value(); })) {
        return std::move(*pending->Addresses);
    }
    // The system's look-up cannot be interrupted, and on a dead network joining it would freeze the game for many
    // seconds. So this one thread is let go; it touches nothing but what it owns.
    thread.detach();
    return {};
}

}  // namespace Velmor
