#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ordered_map.h"

namespace Velmor {

struct SocialAccessToken {
    std::string UserId;
    /// A secret.
    std::string Text;
};

/// The answer to a request to the social network. `Error` is empty unless the request failed.
struct SocialResult {
    std::string Text;
    std::string Error;
};

/// The social network's SDK: login, profile requests and app events. The stand-in initialises, and its login fails as
/// not available. Every answer comes later, on the main thread.
class ISocialSdk {
public:
    using Answer = Callback<const SocialResult&>;

    static std::shared_ptr<ISocialSdk> CreateStandIn();

    virtual ~ISocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(Callback<> done) = 0;

    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;

    /// Asks for these permissions to read.
    virtual void LogIn(const std::vector<std::string>& permissions, Answer answer) = 0;

    /// The public address of the network's web interface, with a slash at the end.
    virtual std::string ApiAddress() const = 0;

    /// The answer's text is JSON.
    virtual void RequestJson(const std::string& path, const OrderedMap<std::string, std::string>& form,
                             Answer answer) = 0;

    /// The answer's text is the address by which the application was opened, if there is one.
    virtual void RequestLaunchLink(Answer answer) = 0;

    /// Reports the app event that the application has come to the front.
    virtual void ReportActivation() = 0;
};

}  // namespace Velmor
