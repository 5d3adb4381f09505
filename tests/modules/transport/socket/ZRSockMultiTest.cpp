#include "modules/transport/socket/SockFixture.h"
#include "modules/transport/socket/ZRSockPacketQueue.h"
#include "support/Lab.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace zrcm {
namespace {

using namespace test;
using testing::AnyOf;
using testing::HasSubstr;

constexpr int32_t kZrpcPort = 32473;

// The computer has two networks, with a peer on each. A broadcast reaches both, through one socket each.
class SockMulti : public SockFixture
{
protected:
    // Opens the stream and learns the addresses of its two sockets.
    void Greet(Constants constants = {})
    {
        constants.insert({{"socketMode", "multi"},
                          {"castType", "broadcast"},
                          {"toAddress", "255.255.255.255"},
                          {"toPort", std::to_string(FarPeer::kPort)},
                          {"fromAddressPath", "From"}});
        Open(constants);
        stream->WriteText("hello");
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(peers[i].Receive().data, "hello");
            sockets[i] = peers[i].sender;
        }
    }

    // Writes once and checks that the datagram comes from the networks given, and from no other. Where none
    // is to come, a datagram that the test sends there afterwards arrives first.
    void ExpectWriteFrom(const std::vector<size_t>& reached)
    {
        stream->WriteText("who");
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(networks[i].Host());
            const bool reaches = std::ranges::find(reached, i) != reached.end();
            if (!reaches)
                Peer(networks[i].Host()).SendTo(peers[i].Address(), "none");
            const LabDatagram datagram = peers[i].Receive();
            EXPECT_EQ(datagram.data, reaches ? "who" : "none");
            EXPECT_EQ(datagram.source, networks[i].Host());
        }
    }

    Lab lab;
    const LabNetwork networks[2] = {lab.AddNetwork(), lab.AddNetwork()};
    FarPeer peers[2] = {{lab, networks[0]}, {lab, networks[1]}};
    CZRSocketAddress sockets[2];
};

TEST_F(SockMulti, BroadcastsAndMulticastsOnceOnEachNetwork)
{
    const struct
    {
        const char* castType;
        const char* group;
        int32_t port;
    } kCases[] = {{"broadcast", "255.255.255.255", kZrpcPort},
                  {"multicast", "239.255.255.253", 427},
                  {"multicast", "ff02::116", 427}};

    std::vector<LabDevice> printers;
    for (const LabNetwork& network : networks)
        printers.push_back(lab.AddPrinter(network.Address(10), {{"alsoAt", network.Address6(10)}}));
    size_t sent = 0;
    for (const auto& [castType, group, port] : kCases) {
        Open({{"socketMode", "MULTI"},
              {"castType", castType},
              {"toAddress", group},
              {"toPort", std::to_string(port)}});
        stream->WriteText(group);
        ++sent;
        for (const LabDevice& printer : printers) {
            ASSERT_TRUE(printer.WaitFor("", sent)) << group << " " << printer.Address();
            EXPECT_EQ(printer.Received()[sent - 1].data, group);
        }
    }
}

TEST_F(SockMulti, ReadsFromEveryNetworkAndReturnsNothingAfterTheTimeout)
{
    Greet();
    SetParam("timeout", 0);
    EXPECT_EQ(Read(), "");

    SetParam("timeout", kLongWaitMs);
    for (const size_t i : {1, 0}) {
        peers[i].SendTo(sockets[i], "answer");
        EXPECT_EQ(Read(), "answer");
        EXPECT_EQ(framework.Text("From"), peers[i].Host());
    }
}

TEST_F(SockMulti, BadDatagramsLeaveNoNetworkDeaf)
{
    Greet();
    // Where the system reports the closed port, it does so to the next receive. Both sockets reach the peer
    // on POSIX; under Wine, which reports no closed port anyway, the second sends nowhere.
    SetParam("toAddress", peers[0].Host());
    SetParam("toPort", 9);
    stream->WriteText("refused");
    for (size_t i = 0; i < 2; ++i) {
        for (const char* pText : {"", "far too long", "good"})
            peers[i].SendTo(sockets[i], pText);
        EXPECT_EQ(Read(8), "good");
    }

    peers[0].SendTo(sockets[0], "8 bytes.");
    peers[0].SendTo(sockets[0], "next");
    EXPECT_THAT(FailureText([&] { Read(4); }), HasSubstr("10040"));
    EXPECT_EQ(Read(4), "next");
}

TEST_F(SockMulti, AWriteFailsOnlyWhenNoSocketSends)
{
    for (const LabNetwork& lost : networks) {
        SCOPED_TRACE(lost.Host());
        Open({{"socketMode", "multi"},
              {"castType", "broadcast"},
              {"toAddress", "255.255.255.255"},
              {"toPort", std::to_string(FarPeer::kPort)}});
        // An adapter that is down and has lost its address: POSIX fails a socket bound to the address, Wine
        // one bound to the adapter.
        const std::string lose =
            "address flush dev " + lost.Interface() + "\nlink set dev " + lost.Interface() + " down\n";
        ASSERT_EQ(lab.Run({"ip", "-batch", "-"}, lose).status, 0);
        if (&lost == networks) {
            stream->WriteText("x");
            EXPECT_THAT(TakeAsked(), testing::StartsWith("write"));
            EXPECT_EQ(peers[1].Receive().data, "x");
        } else {
            EXPECT_TRUE(Raises<EZRCommunicationException>([&] { stream->WriteText("x"); }));
        }
    }
}

TEST_F(SockMulti, OnlyAnAcceptedPacketInMultiSelectNarrowsToItsNetwork)
{
    const struct
    {
        const char* mode;
        ZRCM_PACKET_STATUS status;
        std::vector<size_t> networksLeft;
    } kCases[] = {
        {"multi", ZRCM_PACKET_STATUS::Accepted, {0, 1}},
        {"multiselect", ZRCM_PACKET_STATUS::Unrelated, {0, 1}},
        {"multiselect", ZRCM_PACKET_STATUS::PassedOver, {0, 1}},
        {"multiselect", ZRCM_PACKET_STATUS::Accepted, {1}},
    };
    for (const auto& [mode, status, networksLeft] : kCases) {
        EXPECT_EQ(framework.Text("Bind"), "<missing>");
        SCOPED_TRACE(mode);
        Greet({{"socketMode", mode}, {"bindAddressPath", "Bind"}});
        peers[1].SendTo(sockets[1], "answer");
        Read();
        instance->SetLastPacketStatus(status);
        ExpectWriteFrom(networksLeft);
    }
    peers[1].SendTo(sockets[1], "more");
    EXPECT_EQ(Read(), "more");

    // A later instance follows the property.
    Open({{"bindAddressPath", "Bind"},
          {"castType", "broadcast"},
          {"toAddress", "255.255.255.255"},
          {"toPort", std::to_string(FarPeer::kPort)}});
    ExpectWriteFrom({1});
}

TEST_F(SockMulti, APacketOfAnEarlierOpeningClosesNothing)
{
    Greet({{"socketMode", "multiSelect"}});
    peers[0].SendTo(sockets[0], "old");
    EXPECT_EQ(Read(), "old");
    stream->Close();
    stream->Open(ZR_OPEN_READ);
    instance->SetLastPacketStatus(ZRCM_PACKET_STATUS::Accepted);
    ExpectWriteFrom({0, 1});
}

TEST_F(SockMulti, CloseEndsAWaitingRead)
{
    for (const std::string mode : {"multi", "single"}) {
        Open({{"socketMode", mode},
              {"retry", "0"},
              {"timeout", "2000000000"},
              {"recvInterval", "2000000000"}});
        auto failure = std::async(std::launch::async, [&] { return FailureText([&] { Read(); }); });
        EXPECT_EQ(failure.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        stream->Close();
        // The last, should the close have come before the read.
        const auto expected =
            testing::Conditional(mode == "multi", "", HasSubstr("EZRCommunicationException"));
        EXPECT_THAT(failure.get(), AnyOf(expected, HasSubstr("EZROpenException")));
    }
}

// The stopper holds the target's lock, which the reader needs for the sender and the bind address.
TEST_F(SockMulti, StopsAtAnyMomentAndGivesItsPortsBack)
{
    for (int round = 0; round < 60; ++round) {
        Greet({{"socketMode", "multiSelect"}, {"bindAddressPath", "Bind"}});
        auto failure = std::async(std::launch::async, [&] {
            return FailureText([&] {
                for (;;) {
                    peers[0].SendTo(sockets[0], "answer");
                    Read();
                    instance->SetLastPacketStatus(ZRCM_PACKET_STATUS::Accepted);
                }
            });
        });
        std::this_thread::sleep_for(std::chrono::microseconds(round * 30));
        {
            const CZRTargetLock lock(framework.Target());
            instance->Stop();
        }
        EXPECT_THAT(failure.get(),
                    AnyOf(HasSubstr("EZRStopFunctionException"), HasSubstr("EZROpenException")));
        for (const CZRSocketAddress& socket : sockets)
            EXPECT_EQ(FailureText([&] { Peer(std::string(socket.GetHost()), socket.GetPort()); }), "");
    }
}

TEST(SockPacketQueue, HoldsAFloodBackAndKeepsItsPacketsWhenInterrupted)
{
    CZRSockPacketQueue queue;
    queue.Push({.data = ZRBytes(CZRSockPacketQueue::kCapacityInBytes)});
    auto pushed = std::async(std::launch::async, [&] { queue.Push({.data = {1}}); });
    EXPECT_EQ(pushed.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    EXPECT_TRUE(queue.Pop(0));
    pushed.get();

    queue.SetInterrupted(true);
    EXPECT_EQ(queue.Pop(kLongWaitMs).value().data, ZRBytes{1});
    EXPECT_FALSE(queue.Pop(kLongWaitMs));
}

} // namespace
} // namespace zrcm
