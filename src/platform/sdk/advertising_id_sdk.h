#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "base/callback.h"

namespace Velmor {

/// The device's advertising id. The stand-in answers that there is none.
class IAdvertisingIdSdk {
public:
    static std::shared_ptr<IAdvertisingIdSdk> CreateStandIn();

    virtual ~IAdvertisingIdSdk() = default;

    /// Answers once, on the main thread and within about `timeout`, with empty text when there is no id.
    virtual void RequestAdvertisingId(Callback<const std::string&> answer, std::chrono::milliseconds timeout) = 0;
};

}  // namespace Velmor
