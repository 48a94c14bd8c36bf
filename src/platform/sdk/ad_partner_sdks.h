#pragma once

#include <memory>
#include <string>

#include "base/callback.h"

namespace Velmor {

/// Watches over the advertisements that are shown. The stand-in records its start in the `AnalyticsJournal`.
class IAdQualitySdk {
public:
    /// These come later, on the main thread.
    struct InitCallbacks {
        Callback<> Success;
        /// With the error's name and a message.
        Callback<const std::string&, const std::string&> Failure;
    };

    static std::shared_ptr<IAdQualitySdk> CreateStandIn();
    virtual ~IAdQualitySdk() = default;

    virtual void Initialize(std::string_view appKey, const InitCallbacks& callbacks) = 0;
};

/// An advertising network behind the mediation that needs a key of its own. The stand-in has nothing to do.
class IAdNetworkSdk {
public:
    static std::shared_ptr<IAdNetworkSdk> CreateStandIn();
    virtual ~IAdNetworkSdk() = default;

    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
};

}  // namespace Velmor
