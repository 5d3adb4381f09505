// The four modules above real sockets, with the built-in definitions, against the lab's printers.

#include "foundation/thread/ZRThread.h"
#include "framework/definitions/ZRBuiltInDefinitions.h"
#include "framework/definitions/ZRDefineLoader.h"
#include "modules/discovery/ScriptedDevice.h"
#include "modules/discovery/execfunc/ZRMDExecFunc.h"
#include "modules/discovery/probe/ZRMDProbe.h"
#include "modules/discovery/slp/ZRMDSLP.h"
#include "modules/discovery/zrpc/ZRMDZRPC.h"
#include "modules/transport/socket/ZRMDSock.h"
#include "support/Lab.h"
#include "xml/ZRXmlDocument.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <set>

namespace zrcm {
namespace {

using test::LabDevice;
using test::LabNetwork;
using testing::HasSubstr;
using Fault = test::LabFault::Kind;
using Answers = std::multiset<std::string>;

std::string AsText(const ZRBytes& bytes)
{
    return std::string(ZRAsText(bytes));
}

class NetworkPrinter : public testing::Test, protected test::Framework
{
protected:
    NetworkPrinter()
    {
        CZRDefineLoader store;
        store.LoadBinaryData(ZRGetBuiltInDefinitions());
        const auto builtIn = [&](std::string_view name) { return store.GetDocument(name)->SaveText(); };
        Add<CZRMDExecFunc>("ZRMDExecFunc").Add<CZRMDProbe>("ZRMDProbe").Add<CZRMDSock>("ZRMDSock");
        Add<CZRMDZRPC>("ZRMDZRPC").Add<CZRMDSLP>("ZRMDSLP");
        Load({builtIn("ModuleMapping"), builtIn("ZRPC"), builtIn("SLP")});
    }

    void SetParam(std::string_view name, int32_t value) { params.GetParam(name, true)->SetLong(value); }

    ZRInstancePtr Probe(std::string_view function)
    {
        return api.Probe(ListeningOptions().pListener, &Targets(), "Probe", function, &params);
    }

    // Of each report, the module that heard the answer, the sender and its hardware address.
    Answers NextAnswers(size_t count)
    {
        Answers answers;
        while (answers.size() < count) {
            const test::Report report = NextReport();
            const auto text = [&](std::string_view path) {
                return " " + std::string(ZRReadProperty(report.info.GetTarget(), path).ToString());
            };
            answers.insert(std::string(report.info.GetModuleName()) + text("toIPAddress") +
                           text("MACAddress") + report.exceptionText);
        }
        return answers;
    }

    static Answers AnswersOf(const std::vector<LabDevice>& printers)
    {
        Answers answers;
        for (const LabDevice& printer : printers) {
            const std::string device = " " + printer.Address() + " " + printer.Get("mac");
            answers.insert({"ZRMDZRPC" + device, "ZRMDSLP" + device});
        }
        return answers;
    }

    std::string Request(std::string_view packetList)
    {
        return test::FailureClass([&] { Framework::Run("IODataZRPC", packetList); });
    }

    std::string Location()
    {
        return std::string(ZRAsText(ZRReadProperty(&Target(), "MIB.sysLocation").ToBinary().Bytes()));
    }

    test::Lab lab;
    const LabNetwork network = lab.AddNetwork();
};

TEST_F(NetworkPrinter, IsFoundOnEachNetworkWithTheSetNumberOfRequests)
{
    const std::vector printers = {lab.AddPrinter(network.Address(10)),
                                  lab.AddPrinter(lab.AddNetwork().Address(20), {{"cipher", "arc4"}})};
    SetParam("Probe_RetryCount", 2);
    SetParam("Probe_RetryInterval", 30);

    const ZRInstancePtr probe = Probe("ProbeZRPCSLP");
    // An SLP answer that is overtaken by the next request does not count, so only the last is certain.
    for (Answers missing = AnswersOf(printers); !missing.empty();)
        missing.erase(*NextAnswers(1).begin());

    for (const LabDevice& printer : printers)
        ASSERT_TRUE(printer.WaitFor("zrpc", 3) && printer.WaitFor("slp", 3));
    probe->Stop();
    for (const LabDevice& printer : printers)
        EXPECT_EQ(printer.Received().size(), 6U);
}

TEST_F(NetworkPrinter, IsFoundAfterBadDatagrams)
{
    const LabDevice printer = lab.AddPrinter(network.Address(10));
    const std::string badDatagrams[] = {
        "",
        std::string(2000, 'x'),
        AsText(test::ZRPCDatagram("70 00 00 0000 0000 000F 0102030405")),
        AsText(test::ZRPCDatagram("70 00 00 0000 FF01 0000")),
        AsText(test::FromHex("02 07 000010 0000 000000 0000 FFFF 656E")),
    };
    const auto findAfterEach = [&] {
        for (const std::string& datagram : badDatagrams) {
            printer.Behave();
            printer.Misbehave({.kind = Fault::Precede, .text = datagram});
            const ZRInstancePtr probe = Probe("ProbeZRPCSLP");
            EXPECT_EQ(NextAnswers(2), AnswersOf({printer})) << test::ToHex(ZRAsBytes(datagram));
        }
    };

    // One socket is read directly, and several by threads of their own.
    findAfterEach();
    lab.AddNetwork();
    findAfterEach();
}

TEST_F(NetworkPrinter, IsFoundInTheLastOfSixtySubnets)
{
    constexpr size_t kPacketSize = 1400;
    const LabDevice printer = lab.AddPrinter(network.Address(10));
    std::vector<CZRSubnetInfo> subnets;
    for (int subnet = 1; subnet < 60; ++subnet)
        subnets.emplace_back("192.168." + std::to_string(subnet) + ".0", "255.255.255.0");
    subnets.emplace_back(network.Subnet(), LabNetwork::Mask());
    api.GetSubnetInfoList().Replace(subnets);

    const ZRInstancePtr probe = Probe("ProbeSLPSubnet");
    EXPECT_THAT(*NextAnswers(1).begin(), HasSubstr(printer.Address()));
    const auto requests = printer.Received("slp");
    for (const test::LabDatagram& request : requests)
        EXPECT_LE(request.data.size(), kPacketSize);

    // tshark must find no fault in any request. A remark of severity chat is none, and tshark makes one
    // whenever the source port is from 33435 to 33464, which it takes for traceroute's; the probe's socket
    // may have any free port.
    const test::LabCommandResult parsed = lab.Run(
        {"tshark", "-r", "-", "-Y", "srvloc.function == 6 && !(_ws.expert.severity > chat) && !_ws.malformed",
         "-T", "fields", "-e", "srvloc.attrreq.taglist"},
        printer.Capture("slp"));
    EXPECT_EQ(static_cast<size_t>(std::ranges::count(parsed.output, '\n')), requests.size()) << parsed.errors;
    for (const CZRSubnetInfo& subnet : subnets) {
        const std::string pair = std::string(subnet.GetAddress() + "," + subnet.GetMask());
        EXPECT_THAT(parsed.output,
                    HasSubstr("{x-32473-p-nd:ipmask|" + pair + "},{x-32473-p-nd:ip:v4:mask|" + pair + "},"));
    }
}

TEST_F(NetworkPrinter, IsReadWithEachCipherDespiteLostAndRepeatedReplies)
{
    SetParam("retry", 100);
    SetParam("timeout", 200);
    int index = 10;
    for (const char* pCipher : {"none", "scramble", "arc4"}) {
        const LabDevice printer = lab.AddPrinter(network.Address(index++), {{"cipher", pCipher}});
        Target().Clear();
        Set("toIPAddress", CZRVariant(CZRString(printer.Address())));
        printer.Misbehave({.kind = Fault::Drop, .times = 1});
        ASSERT_EQ(Request("Capability"), "") << pCipher;
        EXPECT_EQ(Text("NICName"), "Example NIC") << pCipher;
        EXPECT_GE(printer.Received().size(), 2U) << pCipher;

        // One of the two gives data of odd length. Each follows the repeated reply to another function.
        printer.Misbehave({.kind = Fault::Stale});
        for (const std::string location : {"Lobby of the third floor", "Lobby of the second floor"}) {
            printer.Set({{"sysLocation", "s " + location}});
            EXPECT_EQ(Request("GetDeviceInfo"), "") << pCipher;
            EXPECT_EQ(Location(), location) << pCipher;
            EXPECT_EQ(Request("GetErrorState"), "") << pCipher;
        }
    }
}

TEST_F(NetworkPrinter, CannotBeImpersonated)
{
    const LabDevice printer = lab.AddPrinter(network.Address(10));
    Set("toIPAddress", CZRVariant(CZRString(printer.Address())));
    printer.Misbehave({.kind = Fault::Impersonate, .text = network.Address(66)});
    SetParam("timeout", 300);
    EXPECT_EQ(Request("Capability"), "EZRTimeoutException");
    EXPECT_EQ(Text("NICName"), "<missing>");
}

TEST_F(NetworkPrinter, LetsProbesAndRequestsBeStoppedAtAnyMoment)
{
    lab.AddPrinters(network, 10, 5);
    const LabDevice silent = lab.AddPrinter(lab.AddNetwork().Address(10));
    silent.Misbehave({.kind = Fault::Drop});
    Set("toIPAddress", CZRVariant(CZRString(silent.Address())));
    SetParam("Probe_RetryCount", 1000);
    SetParam("Probe_RetryInterval", 2);
    SetParam("timeout", 600'000);

    std::minstd_rand random;
    for (int round = 0; round < 40; ++round) {
        const ZRInstancePtr probe = Probe("ProbeZRPCSLPIPv4IPv6");
        const ZRInstancePtr request = Start("IODataZRPC", "Capability");
        CZRThread::Sleep(static_cast<uint32_t>(random() % 8));
        probe->Stop();
        Target().Stop();
        for (const test::Report& report : PendingReports()) {
            if (report.info.GetKind() != ZRCallbackKind::Probe &&
                report.info.GetKind() != ZRCallbackKind::Progress) {
                EXPECT_EQ(report.info.GetInstance(), request.get()) << report.exceptionText;
                // A stop between two steps finds the socket that it closed, which says so first.
                EXPECT_THAT(report.exceptionClass,
                            testing::AnyOf("EZRStopFunctionException", "EZROpenException"));
            }
        }
    }
}

} // namespace
} // namespace zrcm
