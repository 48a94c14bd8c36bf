#pragma once

#include "base/signal.h"

namespace Velmor::Framework {

/// Ways to call back.
class ActionUtility {
public:
    /// Runs `action` on the main thread and waits for it, unless the application shuts down first.
    static void RunSynchronously(std::function<void()> action);

    /// Calls every callback; one that fails is logged and does not keep the others from being called.
    static void SafeInvoke(const Signal<>& action);
};

}  // namespace Velmor::Framework
