/*
 * Hands back an operation at once for either step and marks it done a frame later, with no error
 * code and an empty `ReviewInfo`.
 */
#include "platform/sdk/store_review_sdk.h"

#include "platform/sdk/stand_in.h"

namespace Velmor {
namespace {

class StoreReviewStandIn : public StandIn, public IStoreReviewSdk {
public:
    std::shared_ptr<const Operation> RequestReviewFlow() override { return CompleteLater(); }
    std::shared_ptr<const Operation> LaunchReviewFlow(const std::string&) override { return CompleteLater(); }

private:
    std::shared_ptr<const Operation> CompleteLater() {
        auto operation = std::make_shared<Operation>();
        // The callback shares ownership, so the operation is still there to be marked if the
        // caller has let go of it.
        AnswerLater(Callback<>([operation] { operation->IsDone = true; }));
        return operation;
    }
};

}  // namespace

std::shared_ptr<IStoreReviewSdk> IStoreReviewSdk::CreateStandIn() {
    return std::make_shared<StoreReviewStandIn>();
}

}  // namespace Velmor
