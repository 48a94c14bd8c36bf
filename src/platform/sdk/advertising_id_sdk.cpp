/*
 * Answers a request for the advertising id with empty text, through a task posted to the main
 * thread; the timeout is ignored, as nothing is waited for.
 */
#include "platform/sdk/advertising_id_sdk.h"

#include "base/main_thread.h"

namespace Velmor {
namespace {

class AdvertisingIdStandIn final : public IAdvertisingIdSdk {
public:
    void RequestAdvertisingId(Callback<const std::string&> answer, std::chrono::milliseconds) override {
        MainThread::Post([answer] { answer(""); });
    }
};

}  // namespace

std::shared_ptr<IAdvertisingIdSdk> IAdvertisingIdSdk::CreateStandIn() {
    return std::make_shared<AdvertisingIdStandIn>();
}

}  // namespace Velmor
