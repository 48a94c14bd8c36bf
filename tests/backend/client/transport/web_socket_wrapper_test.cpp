#include "backend/client/transport/web_socket_wrapper.h"

#include <atomic>
#include <future>

#include <gmock/gmock.h>

#include "backend/client/transport/web_socket_client_wrapper.h"
#include "base/format.h"
#include "support/backend/web_protocols.h"
#include "support/sandbox.h"

namespace Velmor::Dravo {
namespace {

using namespace Testing;
using Frame = WebSocketFrame;

const Bytes GOING_AWAY{0x03, 0xE9, 'a', 'w', 'a', 'y'};

/// Reads the rest of a frame whose first two bytes have been read, and gives the length of its payload. That is not
/// unmasked, which would take long enough under a sanitizer for the client to give up waiting for the server to hang
/// up.
std::size_t SkipRest(TcpStream& stream, const Bytes& start) {
    std::size_t size = start[1] & 0x7F;
    if (size == 126) size = ByteReader(stream.Read(2)).Big<std::uint16_t>();
    if (size == 127) size = ByteReader(stream.Read(8)).Big<std::uint64_t>();
    stream.Read(4 + size);
    return size;
}

struct Case {
    const char* Name;
    std::function<std::unique_ptr<WebSocketWrapper>()> Create;
    /// The closing frame's payload with which the wrapper answers the server's.
    Bytes Answer;
    const char* Logged;
};

std::vector<Case> Cases() {
    Bytes disconnected{0x03, 0xE8};
    Append(disconnected, AsBytes(std::string_view("Server disconnected")));
    return {
        {"the default wrapper, whose library echoes the code",
         [] { return std::make_unique<DefaultWebSocketWrapper>(); },
         {0x03, 0xE9},
         "OnWebSocketClosed: away"},
        {"the other wrapper", [] { return std::make_unique<WebSocketClientWrapper>(4096, 10240); }, disconnected,
         "OnWebSocketClosed: Server disconnected"},
    };
}

/// The server says that it goes away, while the client's long message is still on its way in when `midMessage`
/// holds, and hands on the length of that message and the frame that answers.
class ClosingServer {
public:
    explicit ClosingServer(bool midMessage)
        : _server([this, midMessage](const std::shared_ptr<TcpStream>& stream) {
              AcceptWebSocket(*stream, WebRequest::Read(*stream));
              const Bytes start = midMessage ? stream->Read(2) : Bytes();
              Frame{Frame::CLOSE, GOING_AWAY}.Write(*stream);
              // The rest of the message comes first, and only then the answer.
              const std::size_t messageSize = midMessage ? SkipRest(*stream, start) : 0;
              _answered.set_value({messageSize, Frame::Read(*stream)});
              stream->Stall();
          }) {}

    std::string Url() const { return "ws://" + _server.Port().Address(); }
    using Answer = std::pair<std::size_t, Frame>;
    std::future<Answer> Answered() { return _answered.get_future(); }

private:
    std::promise<Answer> _answered;
    TcpServer _server;
};

TEST(WebSocketWrappers, AnswerAServersCloseEachInItsOwnWordsAndReportItOnce) {
    for (const Case& wrapperCase : Cases()) {
        for (const bool midMessage : {false, true}) {
            SCOPED_TRACE(Format("{0}{1}", wrapperCase.Name, midMessage ? ", in the middle of a message" : ""));
            Sandbox::ForgetLog();
            ClosingServer server(midMessage);
            const std::shared_future<ClosingServer::Answer> answered = server.Answered().share();
            const std::unique_ptr<WebSocketWrapper> wrapper = wrapperCase.Create();
            std::atomic<int> closings = 0;
            std::atomic<bool> answeredFirst = false;
            wrapper->OnConnectionClosed = [&closings, &answeredFirst, answered] {
                answeredFirst = answered.wait_for(0s) == std::future_status::ready;
                ++closings;
            };
            wrapper->Connect(server.Url());
            const Bytes message(std::size_t{4} << 20, 'm');
            if (midMessage) {
                ASSERT_TRUE(PumpUntil([&] { return wrapper->Connected(); }));
                wrapper->SendRequest(message);
            }

            ASSERT_EQ(answered.wait_for(20s), std::future_status::ready);
            const auto& [messageSize, answer] = answered.get();
            ASSERT_TRUE(PumpUntil([&] { return closings > 0; }));
            EXPECT_FALSE(PumpUntil([&] { return closings > 1; }, 700ms));

            EXPECT_EQ(messageSize, midMessage ? message.size() : 0);
            EXPECT_EQ(answer.Kind, Frame::CLOSE);
            EXPECT_EQ(answer.Payload, wrapperCase.Answer);
            EXPECT_TRUE(answeredFirst);
            EXPECT_EQ(Sandbox::Logged(wrapperCase.Logged), 1);
            EXPECT_FALSE(wrapper->Connected());
        }
    }
}

}  // namespace
}  // namespace Velmor::Dravo
