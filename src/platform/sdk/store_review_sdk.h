#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Velmor {

/// The store's own review dialog. The stand-in completes both steps and shows nothing.
class IStoreReviewSdk {
public:
    /// A step under way, which the SDK fills in on the main thread.
    struct Operation {
        bool IsDone = false;
        std::optional<std::string> ErrorCode;
        /// What a successful request gives for the launch.
        std::string ReviewInfo;
    };

    static std::shared_ptr<IStoreReviewSdk> CreateStandIn();
    virtual ~IStoreReviewSdk() = default;

    virtual std::shared_ptr<const Operation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<const Operation> LaunchReviewFlow(const std::string& reviewInfo) = 0;
};

}  // namespace Velmor
