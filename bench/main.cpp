// Each benchmark is named "<what>/<who>". After the usual table, this prints how "ours" compares with the others.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "base/ordered_map.h"

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            // The function name leaves out suffixes such as the iteration count, which would
            // otherwise follow the last slash.
            const std::string& name = run.run_name.function_name;
            const std::size_t slash = name.rfind('/');
            // "KCP throughput/ours" is stored under "KCP throughput" and then "ours". A repeated
            // run replaces the earlier time. Times are in the benchmark's own unit, so all entries
            // of a group must share one.
            _times[name.substr(0, slash)][name.substr(slash + 1)] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override {
        std::puts("");
        for (const auto& [what, times] : _times) {
            const double* ours = times.Find("ours");
            for (const auto& [who, time] : times) {
                // A group without an "ours" entry prints nothing. If ours takes 10 ms and another
                // 30 ms, the line says 3.00.
                if (!ours || who == "ours") continue;
                std::printf("%-28s %5.2f times as fast as %s\n", what.c_str(), time / *ours, who.c_str());
            }
        }
    }

private:
    Velmor::OrderedMap<std::string, Velmor::OrderedMap<std::string, double>> _times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
