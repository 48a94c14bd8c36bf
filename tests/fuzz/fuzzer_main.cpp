// libFuzzer's way in; built by the script beside it, not by CMake.
#include <cstdlib>

#include "backend/client/debug_logger.h"
#include "fuzz/fuzz_targets.h"

namespace {

using namespace Velmor;

const Testing::FuzzTarget& ChooseTarget() {
    // Both logs are silenced before the first input runs.
    Log::SetPrinting(false);
    DebugLogger::IsEnabled = false;
    const char* name = std::getenv("STOREYS_FUZZ_TARGET");
    for (const Testing::FuzzTarget& target : Testing::FUZZ_TARGETS) {
        // An unset variable matches nothing and so ends in the exception below, as a wrong name
        // does.
        if (name && target.Name == name) return target;
    }
    throw std::invalid_argument("STOREYS_FUZZ_TARGET names no target");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the choice is made once, at the first input.
    static const Testing::FuzzTarget& target = ChooseTarget();
    target.Run({data, size});
    return 0;
}
