#include "framework/util/action_utility.h"

#include "base/log.h"
#include "base/main_thread.h"

namespace Velmor::Framework {

void ActionUtility::RunSynchronously(std::function<void()> action) {
    MainThread::Invoke(std::move(action), {});
}

void ActionUtility::SafeInvoke(const Signal<>& action) {
    action.RaiseCatching([](const std::exception& error) {
        Log::Error("[{0}] Exception in callback: {1}", "ActionUtility", error.what());
    });
}

}  // namespace Velmor::Framework
