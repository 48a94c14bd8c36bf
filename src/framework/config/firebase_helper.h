#pragma once

#include "base/callback.h"
#include "platform/codec/plain_value.h"

namespace Velmor::Framework {

/// The way to the remote-configuration service and its analytics. Events logged while the service is not available
/// are dropped.
class FirebaseHelper {
public:
    static bool Available();
    static bool Initialized();
    static bool Fetched();

    static void Init(const Callback<>& callback);
    static void FetchConfig(const Callback<>& callback);
    static PlainMap GetConfig();

    static void SetUserId(std::string_view userId);
    static void LogEvent(std::string_view name);
    static void LogEventAdImpression(std::string_view adPlatform, std::string_view adSource,
                                     std::string_view adUnitName, std::string_view adFormat, std::string_view currency,
                                     double value);
};

}  // namespace Velmor::Framework
