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

/// The rest of a masked frame whose first two bytes have been read.
Frame ReadRest(TcpStream& stream, const Bytes& start) {
    std::size_t size = start[1] & 0x7F;
    if (size == 126) size = ByteReader(stream.Read(2)).Big<std::uint16_t>();
    if (size == 127) size = ByteReader(stream.Read(8)).Big<std::uint64_t>();
    const Bytes mask = stream.Read(4);
    Frame frame{static_cast<Frame::Kinds>(start[0] & 0x0F), stream.Read(size), (start[0] & 0x80) != 0};
    for (std::size_t i = 0; i < size; ++i) frame.Payload[i] ^= mask[i % 4];
    return frame;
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
/// holds, and hands on the frames that come back after it.
class ClosingServer {
public:
    explicit ClosingServer(bool midMessage)
        : _server([this, midMessage](const std::shared_ptr<TcpStream>& stream) {
              AcceptWebSocket(*stream, WebRequest::Read(*stream));
              std::vector<Frame> after;
              if (midMessage) {
                  const Bytes start = stream->Read(2);
                  Frame{Frame::CLOSE, GOING_AWAY}.Write(*stream);
                  after.push_back(ReadRest(*stream, start));
              } else {
                  Frame{Frame::CLOSE, GOING_AWAY}.Write(*stream);
              }
              after.push_back(Frame::Read(*stream));
              _answered.set_value(std::move(after));
              stream->Stall();
          }) {}

    std::string Url() const { return "ws://" + _server.Port().Address(); }
    std::future<std::vector<Frame>> Answered() { return _answered.get_future(); }

private:
    std::promise<std::vector<Frame>> _answered;
    TcpServer _server;
};

TEST(WebSocketWrappers, AnswerAServersCloseEachInItsOwnWordsAndReportItOnce) {
    for (const Case& wrapperCase : Cases()) {
        for (const bool midMessage : {false, true}) {
            SCOPED_TRACE(Format("{0}{1}", wrapperCase.Name, midMessage ? ", in the middle of a message" : ""));
            Sandbox::ForgetLog();
            ClosingServer server(midMessage);
            const std::shared_future<std::vector<Frame>> answered = server.Answered().share();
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
            const std::vector<Frame>& frames = answered.get();
            ASSERT_TRUE(PumpUntil([&] { return closings > 0; }));
            EXPECT_FALSE(PumpUntil([&] { return closings > 1; }, 700ms));

            ASSERT_EQ(frames.size(), midMessage ? 2u : 1u);
            if (midMessage) {
                EXPECT_EQ(frames.front().Payload.size(), message.size());
            }
            EXPECT_EQ(frames.back().Kind, Frame::CLOSE);
            EXPECT_EQ(frames.back().Payload, wrapperCase.Answer);
            EXPECT_TRUE(answeredFirst);
            EXPECT_EQ(Sandbox::Logged(wrapperCase.Logged), 1);
            EXPECT_FALSE(wrapper->Connected());
        }
    }
}

}  // namespace
}  // namespace Velmor::Dravo
