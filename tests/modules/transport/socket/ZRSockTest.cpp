/*
 * Runs a socket stream, and the module instance behind it, against real sockets on loopback
 * addresses and on networks that a lab provides. A test opens the stream with constants, overrides
 * some of them through parameters or target properties, and then lets a peer at the other end show
 * what arrived and from where. A peer answers the sender of the datagram it last received, so a
 * greeting comes before a reply. Failures are compared by exception class or text, and the
 * questions put to the retry script are collected as a string such as "open 10048;", which taking
 * it empties.
 */
#include "modules/transport/socket/SockFixture.h"
#include "support/ClassicMode.h"
#include "support/Lab.h"

#include <chrono>
#include <future>
#include <thread>

namespace zrcm {
namespace {

using namespace test;
using testing::HasSubstr;

// The code is 0 when a closed stream is used. An open that gives up after its retries has the same
// text with 65 instead.
const std::string kNotOpen = "EZROpenException: File path=CZRSock: System ErrorCode=0";
// No interface has it, and no route leads to it.
const std::string kForeignHost = "192.0.2.1";

class Sock : public SockFixture
{
protected:
    // Opens a stream to the peer, who then knows where to answer.
    void Greet(Peer& peer, Constants constants = {})
    {
        // Insertion keeps keys that are already there, so a test's own toAddress wins over
        // 127.0.0.2. A peer on another address needs that.
        constants.insert({{"toAddress", "127.0.0.2"}, {"toPort", std::to_string(peer.Port())}});
        Open(constants);
        stream->WriteText("hello");
        EXPECT_EQ(peer.Receive(), "hello");
    }

    // A bind address at which no socket can open. The port is in use, as an address that no interface has
    // is not refused everywhere.
    static Constants TakenPort(const Peer& occupant)
    {
        return {{"bindAddress", "127.0.0.1"}, {"port", std::to_string(occupant.Port())}};
    }
};

TEST_F(Sock, ExchangesDatagramsAndNotesTheSender)
{
    for (const std::string host : {"127.0.0.1", "::1"}) {
        Peer peer(host);
        Greet(peer, {{"toAddress", host}, {"fromAddressPath", "From.Host"}, {"fromPortPath", "From.Port"}});
        // Both replies are sent before the first read, so the reads also show that two waiting
        // datagrams are not joined.
        peer.Reply("one");
        peer.Reply("two");
        EXPECT_EQ(Read(), "one");
        EXPECT_EQ(Read(), "two");
        EXPECT_EQ(framework.Text("From.Host"), host);
        EXPECT_EQ(framework.Text("From.Port"), std::to_string(peer.Port()));
        EXPECT_FALSE(instance->IsLastPacketFromStranger());
    }
}

TEST_F(Sock, TakesTheDestinationFromTheCallThenTheTargetThenTheConstants)
{
    // Each source of the destination has a peer on its own loopback address, so the peer that
    // receives shows which source won.
    Peer ofConstants("127.0.0.2");
    Peer ofTarget("127.0.0.3");
    Peer ofCall("127.0.0.4");
    // The paths are set from the start, but the target has no Host or Port yet, so this greeting
    // goes where the constants say.
    Greet(ofConstants, {{"toAddressPath", "Host"}, {"toPortPath", "Port"}});

    framework.Set("Host", CZRVariant("127.0.0.3"));
    framework.Set("Port", CZRVariant(ofTarget.Port()));
    // An empty parameter does not count as a destination. The target's Host is still used,
    // although the call is asked first.
    SetParam("toAddress", "");
    stream->WriteText("target");
    EXPECT_EQ(ofTarget.Receive(), "target");

    SetParam("toAddress", "127.0.0.4");
    // A parameter name may carry the module's name in front, while toAddress above goes without
    // it.
    SetParam("ZRMDSock.toPort", ofCall.Port());
    stream->Open(ZR_OPEN_READ);
    stream->WriteText("call");
    EXPECT_EQ(ofCall.Receive(), "call");
    // The system chose the sending port. Finding the same port at both peers shows that Open on an
    // open stream kept the socket.
    EXPECT_EQ(ofCall.sender.GetPort(), ofConstants.sender.GetPort()) << "the socket was opened again";
}

// A broadcast leaves through the interface of the bound address, and without one finds no route.
TEST_F(Sock, UsesThePortOnlyWithABindAddressWhichThenSticks)
{
    Lab lab;
    const LabNetwork network = lab.AddNetwork();
    FarPeer peer(lab, network);
    Open({{"castType", "broadcast"},
          {"toAddress", peer.Host()},
          {"toPort", std::to_string(FarPeer::kPort)},
          {"port", "5000"}});
    stream->WriteText("hello");
    peer.Receive();
    // The constants ask for port 5000 but give no bind address, so the port is ignored and the
    // system picks one.
    EXPECT_NE(peer.sender.GetPort(), 5000U);

    SetParam("toAddress", "255.255.255.255");
    // The second round passes an empty bind address and still expects the network's host and port
    // 5000, because the address from the first round is kept.
    for (const std::string& bindAddress : {network.Host(), std::string()}) {
        // Without this the following Open would keep the existing socket, and the new bind address
        // would not be tried.
        stream->Close();
        SetParam("bindAddress", bindAddress);
        stream->Open(ZR_OPEN_READ);
        stream->WriteText("again");
        EXPECT_EQ(peer.Receive().destination, "255.255.255.255");
        EXPECT_EQ(peer.sender.GetHost().View(), network.Host());
        EXPECT_EQ(peer.sender.GetPort(), 5000U);
    }
}

// A time-to-live above 255 is refused, which leaves the stream closed and so shows which value was used.
TEST_F(Sock, ChoosesTheTimeToLiveByCastType)
{
    // Tells where the refused value of 300 is placed. The other sources hold 8 or nothing.
    enum Source { Constant, Parameter, Property };
    const struct
    {
        const char* castType;
        Source source;
        const char* name;
        bool used;
    } kCases[] = {
        {"unicast", Constant, "TTL", true},          {"unicast", Parameter, "TTL", true},
        {"no such word", Property, "TTL", true},     {"unicast", Constant, "TTL_MULTI", false},
        {"BROADCAST", Constant, "TTL", true},        {"BROADCAST", Parameter, "TTL", false},
        {"broadcast", Property, "TTL", false},       {"multicast", Constant, "TTL_MULTI", true},
        {"multicast", Parameter, "TTL_MULTI", true}, {"multicast", Parameter, "TTL", false},
        {"multicast", Property, "TTL", true},
    };
    for (const auto& [castType, source, name, used] : kCases) {
        // A constant of 8 is the harmless fallback. For multicast with a TTL_MULTI parameter, the
        // constant is 8 and the parameter 300, so a closed stream proves that the parameter won.
        // For broadcast with a TTL parameter the stream opens, which proves that the constant 8
        // was used.
        Create({{"castType", castType}, {name, source == Constant ? "300" : "8"}});
        framework.Set("TTL", CZRVariant(300));
        // The property is set to 300 for each case and stays just for those that test it. Left in
        // place, it would also close the stream in cases about other sources.
        if (source != Property)
            framework.Target().GetProperties().RemoveChild("TTL");
        if (source == Parameter)
            SetParam(name, 300);
        stream->Open(ZR_OPEN_READ);
        EXPECT_EQ(stream->IsOpen(), !used) << castType << " " << source << " " << name;
    }
}

// The forger writes to the socket at the address of a network, which the datagram then comes from on any
// system.
TEST_F(Sock, KnowsAStrangerByHostAndPortAndOnlyWhenUnicast)
{
    Lab lab;
    const std::string network = lab.AddNetwork().Host();
    Peer peer("127.0.0.1");
    for (const bool unicast : {true, false}) {
        Greet(peer, {{"toAddress", "127.0.0.1"}, {"castType", unicast ? "unicast" : "broadcast"}});
        // Same socket but another sending host. The next datagram comes from the right host and
        // another port, so the two halves of the check are tested apart.
        Peer(network).SendTo({ZRSocketProtocol::Udp, network, peer.sender.GetPort()}, "forged");
        EXPECT_EQ(Read(), "forged");
        EXPECT_EQ(instance->IsLastPacketFromStranger(), unicast);

        Peer("127.0.0.1").SendTo(peer.sender, "another port");
        EXPECT_EQ(Read(), "another port");
        // In the broadcast round the expected value is false for all three senders, since answers
        // may come from hosts other than the destination.
        EXPECT_EQ(instance->IsLastPacketFromStranger(), unicast);

        peer.Reply("the peer");
        EXPECT_EQ(Read(), "the peer");
        EXPECT_FALSE(instance->IsLastPacketFromStranger());
    }
}

TEST_F(Sock, ReportsBadDatagramsAndReadsOn)
{
    Peer peer("127.0.0.2");
    Greet(peer);
    // The limit is 4 bytes per read. The empty datagram raises an exception, "too long" has 8
    // bytes and fails with 10040, and "good" fits exactly. Each failure uses up its datagram, or
    // the last read would not get "good".
    for (const char* pText : {"", "too long", "good"})
        peer.Reply(pText);
    EXPECT_TRUE(Raises<EZROpenException>([&] { Read(4); }));
    EXPECT_TRUE(stream->IsOpen());
    EXPECT_THAT(FailureText([&] { Read(4); }), HasSubstr("10040"));
    EXPECT_EQ(Read(4), "good");
}

TEST_F(Sock, TimesOutAfterAllItsRetries)
{
    Peer peer("127.0.0.2");
    Greet(peer, {{"retry", "3"}, {"timeout", "40"}});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Raises<EZRTimeoutException>([&] { Read(); }));
    // Three tries of 40 ms each make at least 120 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));

    // A negative timeout must still end in a timeout and not in an endless wait.
    SetParam("timeout", -5);
    EXPECT_TRUE(Raises<EZRTimeoutException>([&] { Read(); }));
}

TEST_F(Sock, WaitsUntilStoppedWithoutARetryLimitOrWithAHugeTimeout)
{
    // Retry counts of 0 and -1 mean no limit. The last pair has a single try of 0x80000000 ms,
    // almost 25 days, which would look negative in a signed 32-bit number.
    const std::pair<int32_t, uint32_t> kCases[] = {{0, 0}, {-1, 1}, {1, 0x80000000}};
    Peer peer("127.0.0.2");
    for (const auto& [retry, timeout] : kCases) {
        Greet(peer);
        SetParam("retry", retry);
        SetParam("timeout", timeout);
        auto failure = std::async(std::launch::async, [&] { return FailureText([&] { Read(); }); });
        // This must not end the test early. The future's destructor waits for the read, which
        // would go on without the Stop below.
        EXPECT_EQ(failure.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        instance->Stop();
        // The second, should the stop have come before the read.
        EXPECT_THAT(failure.get(), testing::AnyOf("EZRStopFunctionException", kNotOpen));
    }
}

TEST_F(Sock, RefusesUseWhenClosedOrStopped)
{
    Create({});
    EXPECT_EQ(FailureText([&] { Read(); }), kNotOpen);
    EXPECT_THAT(FailureText([&] { instance->CallMethod(); }),
                HasSubstr("Method Name=void CZRSock::CallMethod("));

    stream->Open(ZR_OPEN_READ);
    instance->Stop();
    EXPECT_EQ(FailureText([&] { stream->WriteText("x"); }), kNotOpen);
    // Stopping closed the stream, and the stop outlasts a new Open: the error changes from "not
    // open" to "stopped".
    stream->Open(ZR_OPEN_READ);
    EXPECT_TRUE(Raises<EZRStopFunctionException>([&] { stream->WriteText("x"); }));
    EXPECT_TRUE(Raises<EZRStopFunctionException>([&] { Read(); }));
}

TEST_F(Sock, StaysClosedWhenNoSocketOpens)
{
    // The peer has to live as long as the test, because its socket is what keeps the port taken.
    const Peer occupant("127.0.0.1");
    for (const Constants& constants : {TakenPort(occupant), {{"protocol", "ipx"}}}) {
        Open(constants);
        EXPECT_FALSE(stream->IsOpen());
        EXPECT_EQ(FailureText([&] { stream->WriteText("x"); }), kNotOpen);
    }
    // One question for each failed open. Without the "again" constant there is no second attempt,
    // and Open returns without an exception.
    EXPECT_EQ(TakeAsked(), "open 10048;open 10047;");
}

TEST_F(Sock, RetriesAFailureAsOftenAsTheScriptAndTheCountAllow)
{
    Constants constants = {{"again", "yes"},
                           {"Error_65_RetryCount", "3"},
                           {"Error_65_RetryInterval", "1"},
                           {"toAddress", kForeignHost},
                           {"toPort", "9"}};
    Open(constants);
    EXPECT_TRUE(Raises<EZRCommunicationException>([&] { stream->WriteText("x"); }));
    // A count of 3 gives three questions in all, after which the exception reaches the caller.
    EXPECT_EQ(TakeAsked(), "write 10051;write 10051;write 10051;");

    const Peer occupant("127.0.0.1");
    constants.merge(TakenPort(occupant));
    Create(constants);
    // The parameter of 2 wins over the constant of 3, so the script is asked twice.
    SetParam("Error_65_RetryCount", 2);
    EXPECT_EQ(FailureText([&] { stream->Open(ZR_OPEN_READ); }),
              "EZROpenException: File path=CZRSock: System ErrorCode=65");
    EXPECT_EQ(TakeAsked(), "open 10048;open 10048;");
}

TEST_F(Sock, AStopEndsTheWaitForARetry)
{
    const Peer occupant("127.0.0.1");
    // The first round fails in the write, for want of a route, and the second in the open, as the
    // port is taken.
    for (Constants constants : {Constants{}, TakenPort(occupant)}) {
        constants.merge(Constants{{"again", "yes"},
                                  {"Error_65_RetryInterval", std::to_string(kLongWaitMs)},
                                  {"toAddress", kForeignHost},
                                  {"toPort", "9"}});
        Create(constants);
        const std::jthread stopper([&] {
            // A question shows that an attempt has failed, so the stop comes around the start of
            // the long wait. Were no question asked, this loop would not end and the thread could
            // not be joined.
            while (TakeAsked().empty())
                std::this_thread::yield();
            instance->Stop();
        });
        // Open and write share one check because the round decides which of them raises the
        // exception.
        EXPECT_TRUE(Raises<EZRStopFunctionException>([&] {
            stream->Open(ZR_OPEN_READ);
            stream->WriteText("x");
        }));
    }
}

TEST_F(Sock, TalksTcpWithAndWithoutTheResolver)
{
    for (const bool classic : {false, true}) {
        // Holds the mode for the second pass alone and ends it with the pass.
        std::optional<ClassicMode> mode;
        if (classic)
            mode.emplace();
        CZRSocket listener;
        // Port 0 lets the system choose a free one, which the module is then given through
        // GetBoundPort.
        const CZRSocketAddress address(ZRSocketProtocol::Tcp, "127.0.0.2", 0);
        listener.Open(ZRSocketProtocol::Tcp, address);
        listener.Bind(&address);
        listener.Listen(1);

        Open({{"protocol", "TCP"},
              {"toAddress", "127.0.0.2"},
              {"toPort", std::to_string(listener.GetBoundPort())},
              {"fromAddressPath", "From"}});
        // Ends the test if there is no connection, as Accept would have nothing to take.
        ASSERT_TRUE(stream->IsOpen());
        CZRSocket server = listener.Accept();
        stream->WriteText("?");
        uint8_t request = 0;
        server.Recv({&request, 1});
        EXPECT_EQ(request, '?');

        server.Send(ZRAsBytes("!"));
        // The byte sent before the close is still delivered. The read after it finds the end of
        // the connection and raises an exception.
        server.Close();
        EXPECT_EQ(Read(), "!");
        EXPECT_TRUE(Raises<EZROpenException>([&] { Read(); }));
        // Over TCP the sender is not noted, even though a path for it is set.
        EXPECT_EQ(framework.Text("From"), "<missing>");
    }
}

TEST_F(Sock, OutlivesTheSocketModulesOfOtherFrameworks)
{
    Peer peer("127.0.0.2");
    Greet(peer);
    // Both frameworks are temporaries, destroyed at the end of their statements while the
    // fixture's stream is open. One has a socket instance and the other just the module, so
    // neither teardown may take away what the open socket needs.
    Framework()
        .Add<CZRMDSock>("ZRMDSock")
        .Load({R"(<ModuleMapping><Instance name="S" module="ZRMDSock"/></ModuleMapping>)"});
    Framework().Add<CZRMDSock>("ZRMDSock").Load({"<ModuleMapping/>"});
    peer.Reply("still there");
    EXPECT_EQ(Read(), "still there");
}

} // namespace
} // namespace zrcm
