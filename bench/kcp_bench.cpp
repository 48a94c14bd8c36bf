/*
 * Measures how long a KCP engine takes to carry the same load in two implementations, ours within
 * this process and a Go peer run as a command. Both are plain functions that return seconds, and
 * Register wraps either one in a benchmark that reports those seconds instead of its own clock.
 */
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "backend/client/transport/kcp_connection.h"
#include "base/format.h"

namespace Velmor {
namespace {

using namespace std::chrono;

constexpr KcpSettings SETTINGS = Dravo::KcpConnection::ENGINE_SETTINGS;
constexpr int ROUNDS = 100;
constexpr int MESSAGES_PER_ROUND = 1000;
constexpr int MESSAGE_BYTES = 1175;

/// Two engines joined by a link that loses nothing. Step for step what the Go peer does, pauses included, so that both
/// find their caches equally cold; only the time between the pauses counts.
double OurSeconds() {
    // Each engine's callback feeds the other, so one must exist first. The sender is built while
    // the receiver is still empty, which holds because nothing is sent before emplace.
    std::optional<Kcp> receiver;
    Kcp sender(SETTINGS, [&](ByteSpan datagram) { receiver->Input(datagram); });
    receiver.emplace(SETTINGS, [&](ByteSpan datagram) { sender.Input(datagram); });
    Bytes message(MESSAGE_BYTES);

    duration<double> busy{};
    // Sending stops after 100 rounds, but the loop goes on updating both sides until all 100,000
    // messages have arrived.
    for (int round = 0, received = 0; received < ROUNDS * MESSAGES_PER_ROUND; ++round) {
        // The pause outlasts the engine's interval, so a flush is due at each update, and it lies
        // outside the timed stretch.
        std::this_thread::sleep_for(milliseconds(SETTINGS.Interval + 1));
        const auto start = steady_clock::now();
        const auto now = static_cast<std::uint32_t>(start.time_since_epoch() / milliseconds(1));
        for (int i = 0; round < ROUNDS && i < MESSAGES_PER_ROUND; ++i) sender.Send(message);
        sender.Update(now);
        while (receiver->Receive(message)) ++received;
        receiver->Update(now);
        busy += steady_clock::now() - start;
    }
    return busy.count();
}

/// Zero if the peer failed.
double GoSeconds() {
    const std::string command = Format("'{0}' bench {1} {2} {3}", KCP_PEER, ROUNDS, MESSAGES_PER_ROUND, MESSAGE_BYTES);
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    double seconds = 0;
    return output && std::fscanf(output.get(), "%lf", &seconds) == 1 ? seconds : 0;
}

void Register(const char* name, double (*run)()) {
    const auto measure = [run](benchmark::State& state) {
        for (auto _ : state) {
            const double seconds = run();
            // A zero here is GoSeconds reporting failure, and must not be counted as a time.
            if (seconds <= 0) return state.SkipWithError("The run failed");
            state.SetIterationTime(seconds);
        }
        state.SetBytesProcessed(state.iterations() * ROUNDS * MESSAGES_PER_ROUND * MESSAGE_BYTES);
    };
    benchmark::RegisterBenchmark(name, measure)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

[[maybe_unused]] const bool REGISTERED = [] {
    Register("KCP throughput/ours", OurSeconds);
    Register("KCP throughput/the Go peer", GoSeconds);
    return true;
}();

}  // namespace
}  // namespace Velmor
