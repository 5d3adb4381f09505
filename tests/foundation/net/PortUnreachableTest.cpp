// Wine does not pass a "port unreachable" on as Windows does, so only the POSIX back end can be tested.

#include "foundation/net/ZRSocket.h"

#include "support/Failures.h"

namespace zrcm {
namespace {

TEST(PortUnreachable, FailsTheNextReceiveButNoSend)
{
    constexpr auto kUdp = ZRSocketProtocol::Udp;
    for (const std::string_view host : {"127.0.0.1", "::1"}) {
        SCOPED_TRACE(host);
        CZRSocket socket;
        socket.Open(kUdp, {kUdp, host, 0});
        socket.SendTo(ZRAsBytes("lost"), {kUdp, host, 9});
        socket.SendTo(ZRAsBytes("lost"), {kUdp, host, 9});

        ZRBytes buffer(8);
        const auto receive = [&] { socket.RecvFrom(buffer, nullptr); };
        constexpr auto kReset = "EZRCommunicationException: Exception Address=: System ErrorCode=10054";
        EXPECT_EQ(test::FailureText(receive), kReset);
        EXPECT_TRUE(socket.WaitReadable(30000));
        EXPECT_EQ(test::FailureText(receive), kReset);
        EXPECT_TRUE(test::Raises<EZRTimeoutException>([&] { socket.WaitReadable(0); }));

        socket.SendTo(ZRAsBytes("found"), {kUdp, host, socket.GetBoundPort()});
        EXPECT_EQ(socket.RecvFrom(buffer, nullptr), 5U);
    }
}

} // namespace
} // namespace zrcm
