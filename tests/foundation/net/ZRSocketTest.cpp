/*
 * Runs CZRSocket against the real loopback interface. Sockets are bound to port 0, the system
 * picks a free port, and AddressOf reads it back to build the address for a peer, so no test
 * depends on a fixed port. Expected failures are compared as Winsock codes through ErrorOf.
 * Several tests close a socket while other threads wait on copies of it, and the last one covers
 * classic mode, where opening, binding and connecting are separate steps.
 */
#include "foundation/net/ZRSocket.h"

#include "support/ClassicMode.h"
#include "support/Failures.h"

#include <future>

namespace zrcm {
namespace {

using test::FailureText;
using test::Raises;

constexpr auto kUdp = ZRSocketProtocol::Udp;
constexpr auto kTcp = ZRSocketProtocol::Tcp;
// Long enough that such a wait has to end through data or Close and not through its timeout.
constexpr int32_t kForEver = 3'600'000;

// The Winsock code with which the call fails, or 0.
uint32_t ErrorOf(const std::function<void()>& call)
{
    const ZRFailure failure = ZRTry("test", call);
    const auto* pFailure = ZRAs<EZRCommunicationException>(failure);
    // A failure of another type would also return 0 and pass for success, so it is recorded here
    // with its text.
    EXPECT_TRUE(!failure || pFailure) << failure->ToString().View();
    return pFailure ? pFailure->GetSystemErrorCode() : 0;
}

std::string Receive(CZRSocket& socket, CZRSocketAddress* pSender = nullptr)
{
    // The size is a limit that the test of odd datagrams exceeds on purpose. Shrinking to the
    // received count keeps padding out of the text.
    ZRBytes buffer(16);
    buffer.resize(socket.RecvFrom(buffer, pSender));
    return std::string(ZRAsText(buffer));
}

// Runs each test over IPv4 and over IPv6.
class Socket : public testing::TestWithParam<const char*>
{
protected:
    // Winsock counts its startups, so each one here needs the cleanup in the destructor.
    Socket() { CZRSocket::StartupWinsock(); }
    ~Socket() override { CZRSocket::CleanupWinsock(); }

    // Given a peer, Open connects as well as binds.
    static CZRSocket Bound(ZRSocketProtocol protocol, const CZRSocketAddress* pPeer = nullptr)
    {
        CZRSocket socket;
        socket.Open(protocol, {protocol, GetParam(), 0}, pPeer, 65536);
        return socket;
    }

    static CZRSocket Listening()
    {
        CZRSocket socket = Bound(kTcp);
        socket.Listen(1);
        return socket;
    }

    static CZRSocketAddress AddressOf(const CZRSocket& socket)
    {
        return {socket.GetProtocol(), GetParam(), socket.GetBoundPort()};
    }

    // Returns before anyone has called Accept, because the system completes the connection in the
    // listener's backlog. A test can thus connect and accept on one thread.
    static CZRSocket ConnectedTo(const CZRSocket& listener)
    {
        const CZRSocketAddress peer = AddressOf(listener);
        return Bound(kTcp, &peer);
    }
};

INSTANTIATE_TEST_SUITE_P(Loopback, Socket, testing::Values("127.0.0.1", "::1"),
                         [](const auto& row) { return row.index == 0 ? "IPv4" : "IPv6"; });

TEST_P(Socket, AnswersTheSenderOfADatagram)
{
    CZRSocket client = Bound(kUdp);
    CZRSocket server = Bound(kUdp);
    client.SetTTL(3);
    client.SetMulticast(2);
    // A wait that finds nothing throws instead of returning false, both when it only polls and
    // when it waits for a while.
    EXPECT_TRUE(Raises<EZRTimeoutException>([&] { server.WaitReadable(0); }));
    EXPECT_TRUE(Raises<EZRTimeoutException>([&] { server.WaitReadable(10); }));

    EXPECT_EQ(client.SendTo(ZRAsBytes("ping"), AddressOf(server)), 4U);
    CZRSocketAddress sender;
    EXPECT_TRUE(server.WaitReadable(kForEver));
    // Waiting does not take the datagram, so a second look still finds it.
    EXPECT_TRUE(server.WaitReadable(0));
    EXPECT_EQ(Receive(server, &sender), "ping");
    EXPECT_EQ(sender.GetHost().View(), GetParam());
    server.SendTo(ZRAsBytes("pong"), sender);
    EXPECT_EQ(Receive(client), "pong");
}

TEST_P(Socket, ReportsOddDatagramsAndGoesOn)
{
    CZRSocket socket = Bound(kUdp);
    // 70000 bytes are more than a UDP datagram can carry; 10040 is WSAEMSGSIZE.
    EXPECT_EQ(ErrorOf([&] { socket.SendTo(ZRBytes(70000), AddressOf(socket)); }), 10040U);
    for (const std::string_view datagram : {"longer than the sixteen bytes", "", "exactly sixteen!"})
        socket.SendTo(ZRAsBytes(datagram), AddressOf(socket));

    // The first datagram has 29 bytes and overflows the 16-byte buffer. Its rest is dropped, so
    // the next call meets the empty datagram, which is reported with the same exception type as a
    // closed connection. The third fills the buffer exactly.
    EXPECT_EQ(ErrorOf([&] { Receive(socket); }), 10040U);
    EXPECT_TRUE(Raises<EZROpenException>([&] { Receive(socket); }));
    EXPECT_EQ(Receive(socket), "exactly sixteen!");
}

TEST_P(Socket, KeepsTheCodeOfADestinationThatDoesNotResolve)
{
    CZRSocket socket = Bound(kUdp);
    // Only the IPv6 parameter begins with a colon, so this picks a literal of the family that the
    // socket does not have.
    const CZRSocketAddress otherFamily(kUdp, GetParam()[0] == ':' ? "127.0.0.1" : "::1", 9);
    EXPECT_EQ(ErrorOf([&] { socket.SendTo(ZRAsBytes("x"), otherFamily); }), 11001U);
    // The second attempt meets an address whose lookup has already failed and must still report
    // the same code.
    EXPECT_EQ(ErrorOf([&] { socket.SendTo(ZRAsBytes("x"), otherFamily); }), 11001U);
}

TEST_P(Socket, SendsMoreThanTheSystemBuffersAndSeesThePeerClose)
{
    CZRSocket listener = Listening();
    CZRSocket client = ConnectedTo(listener);
    CZRSocket server = listener.Accept();
    ZRBytes sent(16 << 20);
    // Marks each 4093rd byte. The values run 0, 253, 250 and so on, so lost or exchanged blocks
    // show up in the comparison.
    for (size_t i = 0; i < sent.size(); i += 4093)
        sent[i] = static_cast<uint8_t>(i);

    // Send returns only when everything is handed over, so on a single thread it would block with
    // nobody reading. The future is declared after the data and sockets it uses, so its destructor
    // waits for the thread before they go.
    auto sending = std::async(std::launch::async, [&] {
        EXPECT_EQ(server.Send(sent), sent.size());
        server.Close();
    });
    ZRBytes received(sent.size());
    // TCP delivers in pieces of any size: each Recv fills the front of what is left, and the span
    // then moves past it.
    for (std::span rest(received); !rest.empty();)
        rest = rest.subspan(client.Recv(rest));
    EXPECT_TRUE(received == sent);
    // The peer's orderly close is a failure with code 0, which tells it from a real socket error.
    EXPECT_EQ(FailureText([&] { client.Recv(received); }),
              std::string("EZROpenException: File path=") + GetParam() + ": System ErrorCode=0");
}

TEST_P(Socket, LeavesNoSocketWhenItCannotBindOrConnect)
{
    // Bound but never listening, so a connection to its port is refused.
    const CZRSocket deaf = Bound(kTcp);
    const CZRSocketAddress refusing = AddressOf(deaf);
    const CZRSocketAddress otherFamily(kTcp, GetParam()[0] == ':' ? "127.0.0.1" : "::1", 9);
    const CZRSocketAddress local(kTcp, GetParam(), 0);
    const CZRSocket taken = Bound(kUdp);

    CZRSocket socket;
    // One object goes through all the failures, so each failed Open has to leave it ready for the
    // next. The codes stand for a refused connection, a peer without a record in the local family,
    // a port in use, an address this machine does not have and an unsupported family.
    EXPECT_EQ(ErrorOf([&] { socket.Open(kTcp, local, &refusing); }), 10061U);
    EXPECT_EQ(ErrorOf([&] { socket.Open(kTcp, local, &otherFamily); }), 11001U);
    EXPECT_EQ(ErrorOf([&] { socket.Open(kUdp, AddressOf(taken)); }), 10048U);
    EXPECT_EQ(ErrorOf([&] { socket.Open(kTcp, {kTcp, "192.0.2.1", 0}); }), 10049U);
    EXPECT_EQ(ErrorOf([&] { socket.Open(ZRSocketProtocol::Ipx, {ZRSocketProtocol::Ipx, "", 0}); }), 10047U);
    EXPECT_FALSE(socket.IsOpen());
}

TEST_P(Socket, TriesEachRecordOfTheBindAddress)
{
    CZRSocket listener = Listening();
    const CZRSocketAddress peer = AddressOf(listener);
    // Both runs use this same address, so Open has to get to a record of the peer's family. Trying
    // just the first record would fail for one of the two.
    CZRSocketAddress bothAnyAddresses;
    bothAnyAddresses.Set(ZRAddressFamily::Ipx, kTcp, "", 0);

    CZRSocket client;
    client.Open(kTcp, bothAnyAddresses, &peer);
    client.Send(ZRAsBytes("hello"));
    CZRSocket server = listener.Accept();
    EXPECT_EQ(Receive(server), "hello");
}

TEST_P(Socket, CloseEndsEveryWaitOnEveryCopy)
{
    const std::function<void(CZRSocket&)> waits[] = {
        [](CZRSocket& socket) { socket.WaitReadable(kForEver); },
        [](CZRSocket& socket) { Receive(socket); },
    };
    CZRSocket listener = Listening();
    for (int round = 0; round < 20; ++round) {
        // Even rounds wait on a UDP socket, odd ones on a connected TCP socket.
        CZRSocket socket = round % 2 == 0 ? Bound(kUdp) : ConnectedTo(listener);
        const CZRSocket server = round % 2 == 0 ? CZRSocket() : listener.Accept();
        std::vector<std::future<uint32_t>> outcomes;
        for (const auto& wait : waits)
            outcomes.push_back(
                std::async(std::launch::async, ErrorOf, [&wait, copy = socket]() mutable { wait(copy); }));

        // Sometimes before the others have begun to wait, sometimes after.
        EXPECT_TRUE(Raises<EZRTimeoutException>([&] { socket.WaitReadable(round / 2); }));
        // Nothing is ever sent, so only this Close can end the waits on the copies. 10038 is
        // WSAENOTSOCK. The timed wait before it grows from 0 to 9 over the rounds and so shifts
        // the moment of closing.
        socket.Close();
        for (auto& outcome : outcomes)
            EXPECT_EQ(outcome.get(), 10038U) << round;
    }
}

TEST_P(Socket, CloseEndsASendThatThePeerDoesNotTake)
{
    CZRSocket listener = Listening();
    CZRSocket client = ConnectedTo(listener);
    CZRSocket server = listener.Accept();
    // The server never reads, so the buffers fill up and Send blocks. The endless loop is left
    // only through the exception that Close brings about.
    auto outcome = std::async(std::launch::async, ErrorOf, [&] {
        for (const ZRBytes chunk(1 << 20);;)
            client.Send(chunk);
    });
    // Data at the server proves that the other thread has begun to send.
    server.WaitReadable(kForEver);
    client.Close();
    EXPECT_EQ(outcome.get(), 10038U);
}

TEST_P(Socket, AnOldCopyNeverReachesTheSocketOpenedNext)
{
    CZRSocket socket = Bound(kUdp);
    const uint32_t port = socket.GetBoundPort();
    CZRSocket(socket).Open(kTcp, {});
    EXPECT_EQ(socket.GetBoundPort(), port) << "neither opening nor destroying a copy changes the socket";

    CZRSocket old = socket;
    socket.Close();
    socket.Close();
    // Taking the same port again makes a mix-up possible: if the old copy reached the new socket,
    // its Receive would take the datagram sent below.
    socket.Open(kUdp, {kUdp, GetParam(), port});
    socket.SendTo(ZRAsBytes("new"), AddressOf(socket));
    EXPECT_EQ(ErrorOf([&] { Receive(old); }), 10038U);
    // Closing the old copy must not close the new socket either.
    old.Close();
    EXPECT_EQ(Receive(socket), "new");
}

TEST_P(Socket, OutlivesAnotherUsersCleanup)
{
    CZRSocket socket = Bound(kUdp);
    // Plays a second user of Winsock. Its cleanup takes back only its own startup, so the
    // fixture's one keeps the socket working.
    CZRSocket::StartupWinsock();
    CZRSocket::CleanupWinsock();
    socket.SendTo(ZRAsBytes("still"), AddressOf(socket));
    EXPECT_EQ(Receive(socket), "still");
}

TEST(ClassicSocket, BindsAndConnectsInStepsOfItsOwn)
{
    const test::ClassicMode classic;
    // This test has no fixture, so it pairs startup and cleanup itself and closes its sockets
    // before the cleanup.
    CZRSocket::StartupWinsock();
    CZRSocket udp;
    // Open gives no local address here; Bind with a null address chooses one, and GetBoundPort is
    // used only after that.
    udp.Open(kUdp, {});
    udp.Bind(nullptr);
    udp.SetBroadcast(1, true);
    udp.SetMulticast(1, "127.0.0.1");
    udp.SendTo(ZRAsBytes("echo"), {kUdp, "localhost", udp.GetBoundPort()});
    CZRSocketAddress sender;
    EXPECT_EQ(Receive(udp, &sender), "echo");
    EXPECT_TRUE(sender.Equals({kUdp, "127.0.0.1", udp.GetBoundPort()}));

    CZRSocket listener;
    CZRSocket client;
    listener.Open(kTcp, {});
    listener.Bind(nullptr);
    listener.Listen(1);
    client.Open(kTcp, {});
    client.Connect({kTcp, "127.0.0.1", listener.GetBoundPort()});
    // The accepted socket is a temporary, yet what it sent still has to reach the client.
    listener.Accept().Send(ZRAsBytes("hello"));
    EXPECT_EQ(Receive(client), "hello");

    for (CZRSocket* pSocket : {&udp, &listener, &client})
        pSocket->Close();
    CZRSocket::CleanupWinsock();
}

} // namespace
} // namespace zrcm
