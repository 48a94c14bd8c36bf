/*
 * Checks the HTTP client against servers that the tests start themselves. A test first sets
 * replies for paths with ServeWeb(), some with a fault, then sends requests and looks at the
 * outcome, status and body that come back. Failures arrive as an HttpOutcome in the response, and
 * WebRequests() tells what really reached the server.
 */
#include "platform/net/http.h"

#include <fstream>

#include <gtest/gtest.h>
#include <sys/socket.h>

#include "support/backend/test_server.h"
#include "support/sandbox.h"

namespace Velmor {
namespace {

using namespace Testing;
using Faults = WebReply::Faults;

// Looks for the name in the list of files mapped into this process, which Linux keeps under /proc.
// Part of a name is enough, so a version suffix does no harm.
bool Mapped(std::string_view library) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find(library) != std::string::npos) return true;
    }
    return false;
}

// A game that talks to no server should not carry libcurl and the libraries behind it.
TEST(Http, OpensLibcurlWithTheFirstRequest) {
    // Holds only in a process that has made no request yet.
    EXPECT_FALSE(Mapped("libcurl"));
    TestServer server;
    server.ServeWeb("/file", {.Body = "here"});
    EXPECT_EQ(AsText(HttpGet(server.HttpUrl("/file")).Body), "here");
    EXPECT_TRUE(Mapped("libcurl"));
}

TEST(Http, GetsABodyAlsoThroughARedirectAndWithAnErrorStatus) {
    TestServer server;
    server.ServeWeb("/file", {.Body = std::string(100'000, '\0')});
    server.ServeWeb("/moved", {.Status = 302, .Headers = "Location: /file\r\n"});
    server.ServeWeb("/broken", {.Status = 503, .Body = "later"});

    // The limit equals the size of the body, which must still pass. It also has to survive the
    // redirect.
    const HttpResponse found = HttpGet(server.HttpUrl("/moved"), {.MaxBodyBytes = 100'000});
    EXPECT_TRUE(found.Succeeded());
    EXPECT_EQ(found.Body.size(), 100'000u);

    const HttpResponse refused = HttpGet(server.HttpUrl("/broken"));
    EXPECT_FALSE(refused.Succeeded());
    // An error status is still an answer: Succeeded() is false, but the outcome is Answered and
    // the body is kept.
    EXPECT_EQ(refused.Outcome, HttpOutcome::Answered);
    EXPECT_EQ(HttpStatusName(refused.Status), "ServiceUnavailable");
    EXPECT_EQ(AsText(refused.Body), "later");
}

TEST(Http, TellsTheWaysOfFailingApart) {
    const LoopbackPort closed(SOCK_STREAM);
    const TcpServer untrusted([](const auto& stream) { WebReply().Write(*stream); }, TestCertificate("IP:127.0.0.1"));
    const std::string secret = "file://" + (Sandbox::Folder() / "secret").string();
    // The file really exists, so the two cases that lead to it, directly and by redirect, cannot
    // fail merely because nothing is there.
    PutFile(Sandbox::Folder() / "secret", "secret");

    TestServer server;
    server.ServeWeb("/silent", {.Fault = Faults::Stall});
    server.ServeWeb("/slow", {.Body = "1234", .Fault = Faults::StallInBody});
    server.ServeWeb("/cut", {.Body = "1234", .Fault = Faults::CutBody});
    server.ServeWeb("/large", {.Body = "1234"});
    server.ServeWeb("/local", {.Status = 302, .Headers = "Location: " + secret + "\r\n"});

    // Each time limit is tested alone. "/silent" has an hour until its deadline, so only the
    // response timeout can end it, while "/slow" has begun its answer and is ended by the
    // deadline.
    const std::tuple<std::string, HttpLimits, HttpOutcome> cases[] = {
        {"http://" + closed.Address(), {}, HttpOutcome::NoConnection},
        {server.HttpUrl("/silent"), {.ResponseTimeout = 100ms, .Deadline = 1h}, HttpOutcome::TimedOut},
        {server.HttpUrl("/slow"), {.Deadline = 100ms}, HttpOutcome::TimedOut},
        {server.HttpUrl("/large"), {.MaxBodyBytes = 3}, HttpOutcome::TooLarge},
        {server.HttpUrl("/cut"), {}, HttpOutcome::Failed},
        {server.HttpUrl("/local"), {}, HttpOutcome::Failed},
        {secret, {}, HttpOutcome::Failed},
        {"https://" + untrusted.Port().Address(), {}, HttpOutcome::Failed},
    };
    for (const auto& [url, limits, outcome] : cases) {
        const HttpResponse response = HttpGet(url, limits);
        EXPECT_EQ(response.Outcome, outcome) << url << ": " << response.Error;
        // Even where part of a body had arrived, as with "/cut", none of it may be handed out.
        EXPECT_TRUE(response.Body.empty() && !response.Error.empty()) << url;
    }
}

TEST(Http, ABodyOutlastsTheResponseTimeoutButNotAStop) {
    TestServer server;
    server.ServeWeb("/slow", {.Body = "1234", .Fault = Faults::StallInBody});
    HttpOutcome outcome{};
    {
        const Worker worker([&](std::stop_token stop) {
            outcome = HttpGet(server.HttpUrl("/slow"), {.ResponseTimeout = 1s, .Deadline = 1h}, stop).Outcome;
        });
        // Waits longer than the response timeout of one second. If that also counted while the
        // body arrives, the outcome would be TimedOut. Leaving the scope then stops the worker,
        // and only after that is the outcome read.
        std::this_thread::sleep_for(1500ms);
    }
    EXPECT_EQ(outcome, HttpOutcome::Cancelled);
}

TEST(Http, PostsToTheNamedHostOnly) {
    TestServer server;
    server.ServeWeb("/log", {.Status = 307, .Headers = "Location: /elsewhere\r\n"});
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    const std::string body("a\0b", 3);

    EXPECT_EQ(HttpPost(server.HttpUrl("/log"), {{"Authorization", "Bearer key"}}, AsBytes(body)).Status, 307);
    // A line break in the value would begin a second header, so the request has to fail before it
    // is sent.
    EXPECT_EQ(HttpPost(server.HttpUrl("/log"), {{"Authorization", "a\r\nForged: 1"}}, {}).Outcome, HttpOutcome::Failed);

    const std::vector<WebRequest> requests = server.WebRequests();
    // One request in all shows both that the redirect to "/elsewhere" was not followed and that
    // the bad header never left.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Headers.at("authorization"), "Bearer key");
    EXPECT_EQ(requests[0].Body, body);
}

}  // namespace
}  // namespace Velmor
