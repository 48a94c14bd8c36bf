/*
 * Checks UdpSocket against a plain datagram socket on the loopback interface, and ResolveHost on
 * names and literal addresses. The server side uses raw socket calls, so it learns the client's
 * address from the first datagram and answers to it.
 */
#include "platform/net/udp_socket.h"

#include <gtest/gtest.h>

#include "support/backend/loopback.h"
#include "support/sandbox.h"

namespace Velmor {
namespace {

using namespace Testing;

TEST(UdpSocket, SkipsAnUnusableAddressAndExchangesDatagrams) {
    const LoopbackPort server(SOCK_DGRAM);
    // A socket may not be connected to the broadcast address without asking for that.
    std::vector<SocketAddress> addresses = ResolveHost("127.255.255.255", server.Number(), 5s, {});
    addresses.push_back(ResolveHost("127.0.0.1", server.Number(), 5s, {}).at(0));
    UdpSocket socket = UdpSocket::Connect(addresses).value();

    std::array<std::uint8_t, 16> buffer{};
    EXPECT_FALSE(socket.Receive(buffer));
    EXPECT_TRUE(socket.Send(AsBytes("ping")));
    ASSERT_TRUE(PumpUntil([&] { return server.Readable(); }));

    // recvfrom reads Size as the room available and overwrites it with the length of the sender's
    // address, which the later sendto calls pass on.
    SocketAddress client{.Size = sizeof client.Storage};
    auto* address = reinterpret_cast<sockaddr*>(&client.Storage);
    EXPECT_EQ(recvfrom(server.Socket(), buffer.data(), buffer.size(), 0, address, &client.Size), 4);
    sendto(server.Socket(), "pong!", 5, 0, address, client.Size);
    std::optional<ReceivedDatagram> answer;
    // Once answer is set, the condition no longer calls Receive, so a later datagram cannot
    // replace it.
    ASSERT_TRUE(PumpUntil([&] { return answer || (answer = socket.Receive(buffer)); }));
    EXPECT_EQ(AsText(answer->Bytes), "pong!");
    EXPECT_FALSE(answer->Cut());

    // One that does not fit is cut, and said to be; the next comes whole.
    const std::string tooLong(buffer.size() + 1, 'x');
    sendto(server.Socket(), tooLong.data(), tooLong.size(), 0, address, client.Size);
    sendto(server.Socket(), "pong!", 5, 0, address, client.Size);
    std::optional<ReceivedDatagram> cut;
    ASSERT_TRUE(PumpUntil([&] { return cut || (cut = socket.Receive(buffer)); }));
    // The 17-byte datagram meets a 16-byte buffer: Length tells what was sent, Bytes what was
    // kept. This is checked before the next Receive, which gets the same buffer.
    EXPECT_TRUE(cut->Cut());
    EXPECT_EQ(cut->Length, 17u);
    EXPECT_EQ(AsText(cut->Bytes), std::string(16, 'x'));
    answer = socket.Receive(buffer);
    ASSERT_TRUE(answer);
    EXPECT_EQ(AsText(answer->Bytes), "pong!");
}

TEST(Resolver, KnowsNamesAndWrittenAddresses) {
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(ResolveHost("localhost", 1, 20s, {}).empty());
    EXPECT_EQ(ResolveHost("[::1]", 1, 20s, {}).at(0).Storage.ss_family, AF_INET6);
    // The stop was requested before the call, so a name that resolves two lines above now gives
    // nothing.
    EXPECT_TRUE(ResolveHost("localhost", 1, 20s, stopped.get_token()).empty());
    EXPECT_TRUE(ResolveHost("", 1, 20s, {}).empty());
}

}  // namespace
}  // namespace Velmor
