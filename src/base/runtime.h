#pragma once

namespace Velmor {

/// Makes the constructing thread the main thread. Its destructor is the last step of shutting down: it releases the
/// workers that wait for the main thread, joins the pool, and ends whatever still waits on the clock.
class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();
};

}  // namespace Velmor
