#include "backend/account/log/log_reporter.h"

#include <sys/socket.h>

#include "backend/account/auth/bindings.h"
#include "backend/account/auth/credentials.h"
#include "backend/api/tables/dravo_tables.h"
#include "context_fixture.h"
#include "platform/device/app_info.h"

namespace Velmor::Dravo {
namespace {

class LogReporterTest : public ContextFixture {
protected:
    LogReporterTest() {
        Settings["log_reporter"] = {{"url", Server.HttpUrl("/log")}};
        Server.ServeWeb("/log", {});
        // A returning player's: only a login's reply names the connection, which the documents carry.
        const TestAccount account = Accounts.Get(Accounts.Add());
        Credentials{.Login = account.Login, .Password = account.Password}.Store("");
        LogIn();
        // Until then the tables and the login write lines of their own, which would fall among those of the tests:
        // after the login the device's id is bound, and the transport's thread logs each reply as it arrives. The
        // round trip comes after every reply that is still on its way.
        WaitUntil([] { return Context().Tables()->Loaded(); });
        WaitUntil([] {
            const auto* binding = Auth().GetBinding<DeviceIdBinding>(false);
            return binding && binding->IsBindDone();
        });
        Settle();
    }

    static bool Finish(const TaskOf<bool>& upload) {
        WaitUntil([&] { return !upload.Running(); });
        return upload.await_resume();
    }

    static bool Upload() { return Finish(Context().LogReporter().SendAsync()); }

    /// How many of the documents posted so far hold `text`.
    int Posted(const std::string& text) const {
        return std::ranges::count_if(Server.WebRequests(), [&](const WebRequest& request) {
            return request.Body.find(text) != std::string::npos;
        });
    }
};

TEST_F(LogReporterTest, PostsValidJsonWhateverALineHolds) {
    using namespace std::string_literals;
    const std::string line = "\0\a\b\t\n\v\f\r\"\\\x7F é\U0001F3D7"s;
    Log::Write(LogLevel::Warning, line);
    ASSERT_TRUE(Upload());

    const WebRequest request = Server.WebRequests().back();
    EXPECT_EQ(request.Headers.at("authorization"), "Bearer test-client-key");
    EXPECT_EQ(request.Headers.at("content-type"), "application/json");
    EXPECT_TRUE(request.Body.starts_with(Format(R"({{"connectionID":1,"userID":101,"version":"{0}","platform":"{1}")",
                                                AppInfo::VERSION, AppInfo::PLATFORM)));
    EXPECT_EQ(Posted(R"(\u00e9\ud83c\udfd7)"), 1);
    EXPECT_EQ(
        Json::parse(request.Body)["list"].back(),
        (Json{{"time", START_TIME.time_since_epoch().count()}, {"level", "Warning"}, {"msg", line}, {"stack", ""}}));
}

TEST_F(LogReporterTest, LongLogGoesInPortions) {
    Upload();
    const std::size_t before = Server.WebRequests().size();
    for (const int quarters : {3, 3, 6})
        Log::Write(LogLevel::Info, std::string(LogReporter::MAX_CHUNK_LENGTH / 4 * quarters, 'x'));
    Upload();

    const std::vector<WebRequest> requests = Server.WebRequests();
    ASSERT_EQ(requests.size(), before + 3);
    EXPECT_EQ(Json::parse(requests.back().Body)["list"].size(), 1u);
}

TEST_F(LogReporterTest, OnlyLinesThatWereAcceptedAreForgotten) {
    Upload();
    Log::Info("early line");
    Server.ServeWeb("/log", {.Status = 500});
    EXPECT_FALSE(Upload());

    Server.ServeWeb("/log", {});
    const TaskOf<bool> upload = Context().LogReporter().SendAsync();
    Log::Info("late line");
    EXPECT_FALSE(Upload()) << "one is already running";
    EXPECT_TRUE(Finish(upload));

    EXPECT_TRUE(Upload());
    EXPECT_EQ(Posted("early line"), 2) << "once refused, once accepted";
    EXPECT_EQ(Posted("late line"), 1);
}

TEST_F(LogReporterTest, MissingOrDeadAddressFailsAndKeepsTheLines) {
    Log::Info("kept line");
    std::string& url = Context().Config().LogReporterUrl;
    const std::string working = std::exchange(url, "");
    EXPECT_FALSE(Upload());

    const LoopbackPort closed(SOCK_STREAM);
    url = "http://" + closed.Address();
    EXPECT_THROW(Upload(), std::runtime_error);

    url = working;
    EXPECT_TRUE(Upload());
    EXPECT_EQ(Posted("kept line"), 1);
}

}  // namespace
}  // namespace Velmor::Dravo
