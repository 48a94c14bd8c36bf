/*
 * Plays a social network that can be initialised but not logged in to. Login and JSON requests get
 * the same error text, while the launch link gets an empty result, which means success without an
 * address. Answers are posted to the main thread, so a caller is not called back from within its
 * own request.
 */
#include "platform/sdk/social_sdk.h"

#include "base/main_thread.h"
#include "platform/sdk/analytics_journal.h"

namespace Velmor {
namespace {

constexpr const char* NOT_AVAILABLE = "Social login is not available on this platform";

class SocialStandIn final : public ISocialSdk, public Object {
public:
    bool IsInitialized() const override { return _initialized; }

    void Init(Callback<> done) override {
        MainThread::Post(Callback<>(this, [this, done] {
            // Set before `done` is called, so that a callback which asks `IsInitialized()` already
            // gets true.
            _initialized = true;
            done();
        }));
    }

    bool IsLoggedIn() const override { return false; }
    std::optional<SocialAccessToken> CurrentAccessToken() const override { return std::nullopt; }

    void LogIn(const std::vector<std::string>&, Answer answer) override { Reply(answer, {.Error = NOT_AVAILABLE}); }

    std::string ApiAddress() const override { return "http://localhost/"; }

    void RequestJson(const std::string&, const OrderedMap<std::string, std::string>&, Answer answer) override {
        Reply(answer, {.Error = NOT_AVAILABLE});
    }

    void RequestLaunchLink(Answer answer) override { Reply(answer, {}); }
    void ReportActivation() override { AnalyticsJournal::Record("social", "activation"); }

private:
    static void Reply(const Answer& answer, const SocialResult& result) {
        // Both are captured by value, because the references, some of them to temporaries, end
        // before the task runs.
        MainThread::Post([answer, result] { answer(result); });
    }

    bool _initialized = false;
};

}  // namespace

std::shared_ptr<ISocialSdk> ISocialSdk::CreateStandIn() {
    return std::make_shared<SocialStandIn>();
}

}  // namespace Velmor
