#include "e2e/harness/Recorder.h"
#include "e2e/harness/Stream.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <set>
#include <span>

namespace zrcm::test {
namespace {

using namespace std::string_literals;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;
using Kind = LabFault::Kind;
using Texts = std::vector<std::string>;

const std::string kAnyAddress = R"(<Mode Type="IP"/>)";
const std::string kWithMergeReports = R"(<Mode Type="IP" MergeNotification="TRUE"/>)";

std::string Protocols(const std::string& protocols, const std::string& ipVersions)
{
    return "<Protocol p=\"" + protocols + "\" ip=\"" + ipVersions + "\"/>";
}

class Discovery : public testing::Test
{
protected:
    // The names of the devices that a probe finds, of which `count` are expected. Any others get the time of
    // two more requests to show up; `witness` is a printer that hears those.
    Texts Find(const std::string& elements, size_t count, const LabDevice& witness)
    {
        ProbeRecorder reports;
        m_stream.Probe(reports, ProbeSettings(elements));
        reports.AwaitDevices(count);
        AwaitRequests(witness, 2);
        ZRStopProbe(m_stream);
        EXPECT_THAT(reports.Recorded(), Each(Field(&ProbeReport::code, ZR_PROBE_NEW_DEVICE)));
        EXPECT_THAT(m_stream.Ids(), UnorderedElementsAreArray(reports.AwaitDevices(0)));
        return Capabilities("Device_Name");
    }

    // Each round of a probe sends at most three datagrams to a printer.
    static void AwaitRequests(const LabDevice& printer, size_t rounds)
    {
        ASSERT_TRUE(printer.WaitFor("", printer.Received().size() + 3 * rounds));
    }

    Texts Capabilities(std::string_view element) const
    {
        Texts texts;
        for (const int32_t id : m_stream.Ids())
            texts.push_back(m_stream.At(id).Capability().Text(element));
        return texts;
    }

    LabDevice AddPrinter(const std::string& address, const std::string& name, LabSettings settings = {})
    {
        settings.emplace_back("hrDeviceDescr", "s " + name);
        return m_lab.AddPrinter(address, settings);
    }

    Lab m_lab;
    const LabNetwork m_network = m_lab.AddNetwork();
    ProbeRecorder m_reports;
    Stream m_stream;
};

TEST_F(Discovery, RepeatedAnswersGiveOneIdPerPrinterAndNoneForOtherDevices)
{
    const LabDevice first = AddPrinter(m_network.Address(10), "First");
    first.Misbehave({.kind = Kind::Repeat, .number = 3});
    AddPrinter(m_network.Address(11), "Second", {{"cipher", "arc4"}});
    // It announces itself, but refuses every question.
    const LabDevice nameless = m_lab.AddPrinter(m_network.Address(12), {{"nicName", ""}, {"model", "empty"}});
    m_lab.AddSharingComputer(m_network.Address(13));

    EXPECT_THAT(Find(kAnyAddress, 2, first), UnorderedElementsAre("First", "Second"));
    EXPECT_THAT(nameless.Received("snmp"), testing::Not(IsEmpty()));
    EXPECT_THAT(Capabilities("SupportProtocol"), Each("ZRPC;SNMP;SLP"));
    EXPECT_THAT(Capabilities("IPV4_Address"),
                UnorderedElementsAre(m_network.Address(10), m_network.Address(11)));
    for (const int32_t id : m_stream.Ids()) {
        const Handle handle = m_stream.At(id);
        EXPECT_EQ(handle.Settings().Text("UseProtocol"), "SNMP;ZRPC;SLP");
        EXPECT_EQ(handle.Ask(ServiceRequest("GetDeviceInfo")).Field("hrDeviceDescr"),
                  handle.Capability().Text("Device_Name"));
    }
}

TEST_F(Discovery, FurtherAnswersAreReportedOnRequestAndAfterTheFirst)
{
    AddPrinter(m_network.Address(10), "Only");
    m_stream.Probe(m_reports, ProbeSettings(kWithMergeReports));
    std::vector<ProbeReport> reports = m_reports.Await(4);
    reports.resize(4);
    const ProbeReport merged = {1, ZR_PROBE_MERGED};
    EXPECT_THAT(reports, ElementsAre(ProbeReport{1, ZR_PROBE_NEW_DEVICE}, merged, merged, merged));
}

TEST_F(Discovery, EachChoiceOfProtocolsAsksInThoseAlone)
{
    const LabDevice dual = AddPrinter(m_network.Address(10), "Dual", {{"alsoAt", m_network.Address6(10)}});
    AddPrinter(m_network.Address6(11), "IPv6");
    AddPrinter(m_network.Address(12), "IPv4");
    const struct
    {
        std::string protocols;
        Texts found;
        std::set<std::string> destinations;
    } kCases[] = {
        {Protocols("ZRPC", "IPv4"), {"Dual", "IPv4"}, {"255.255.255.255"}},
        {Protocols("SLP", "IPv4"), {"Dual", "IPv4"}, {"239.255.255.253"}},
        {Protocols("ZRPC;SLP", "IPv6"), {"Dual", "IPv6"}, {"ff02::116"}},
        {Protocols("ZRPC;SLP", "IPv4;IPv6"),
         {"Dual", "IPv4", "IPv6"},
         {"255.255.255.255", "239.255.255.253", "ff02::116"}},
    };
    for (const auto& [protocols, found, destinations] : kCases) {
        SCOPED_TRACE(protocols);
        const size_t before = dual.Received().size();
        EXPECT_THAT(Find(kAnyAddress + protocols, found.size(), dual), UnorderedElementsAreArray(found));

        std::set<std::string> asked;
        const std::vector<LabDatagram> received = dual.Received();
        for (const LabDatagram& datagram : std::span(received).subspan(before))
            asked.insert(datagram.destination);
        asked.erase(m_network.Address(10));
        asked.erase(m_network.Address6(10));
        EXPECT_EQ(asked, destinations);
    }

    ASSERT_EQ(ZRSetProbeMode(m_stream, ProbeSettings(kAnyAddress + Protocols("ZRPC", "IPv6")).c_str()),
              ZR_OK);
    EXPECT_EQ(ZRProbe(m_stream, ProbeRecorder::Callback, &m_reports), nullptr);
}

TEST_F(Discovery, APrinterWithBothIpVersionsIsAskedInTheOneOfItsSettings)
{
    const LabDevice dual = AddPrinter(m_network.Address(10), "Dual", {{"alsoAt", m_network.Address6(10)}});
    ASSERT_THAT(Find(kAnyAddress + Protocols("ZRPC;SLP", "IPv4;IPv6"), 1, dual), SizeIs(1));
    const Handle handle = m_stream.At(1);
    const Element capability = handle.Capability();
    EXPECT_EQ(capability.Text("IPV4_Address"), m_network.Address(10));
    EXPECT_EQ(capability.Text("IPAddress"), m_network.Address6(10));
    EXPECT_EQ(capability.Text("MAC_Address"), dual.Get("mac"));

    for (const auto& [version, address] :
         {std::pair{"IPv6"s, m_network.Address6(10)}, {"IPv4"s, m_network.Address(10)}}) {
        const std::string settings = HandleSettings(
            {}, "<Route>IP</Route><UseProtocol>SNMP;ZRPC</UseProtocol><IPVer>" + version + "</IPVer>");
        ASSERT_EQ(ZRSetDeviceHandleSetting(m_stream, 1, settings.c_str()), ZR_OK);
        EXPECT_EQ(handle.Ask(ServiceRequest("GetStatus")).Field("hrPrinterStatus"), "3");
        EXPECT_EQ(dual.Received("snmp").back().destination, address);
    }
}

TEST_F(Discovery, APrinterWithALinkLocalAddressIsAskedOnItsOwnLink)
{
    AddPrinter(m_lab.AddNetwork().Address(11), "IPv4");
    const LabDevice printer = AddPrinter("fe80::2:10", "Link-local");
    ASSERT_THAT(Find(kAnyAddress + Protocols("SLP", "IPv6"), 1, printer), ElementsAre("Link-local"));
    EXPECT_EQ(m_stream.At(1).Ask(ServiceRequest("GetStatus")).Field("hrPrinterStatus"), "3");
}

TEST_F(Discovery, EachFilterKeepsItsPrinter)
{
    const LabDevice other = AddPrinter(m_network.Address(10), "wanted", {{"alsoAt", m_network.Address6(10)}});
    AddPrinter(m_network.Address(20), "Wanted",
               {{"alsoAt", m_network.Address6(20)},
                {"mac", "02ABCDEF0123"},
                {"ppmPrinterIEEE1284DeviceId", "s MDL:W;"}});
    const std::string kFilters[] = {
        R"(<Mode Type="NAME">Wanted</Mode>)",
        R"(<Mode Type="ID">MDL:W;</Mode>)",
        R"(<Mode Type="MACADDRESS">02ABCDEF0123</Mode>)",
        R"(<Mode Type="IP">10.1.0.20</Mode>)",
        R"(<Mode Type="IP">FD00:1:0::14</Mode>)" + Protocols("SLP", "IPv4;IPv6"),
        R"(<Mode Type="IPRANGE" Start="10.1.0.11" End="10.1.0.20"/>)",
    };
    for (const std::string& filter : kFilters)
        EXPECT_THAT(Find(filter, 1, other), ElementsAre("Wanted")) << filter;
}

TEST_F(Discovery, AllNetworksAreSearchedUnlessSubnetsAreNamed)
{
    const LabNetwork second = m_lab.AddNetwork();
    AddPrinter(m_network.Address(10), "First");
    const LabDevice witness = AddPrinter(second.Address(10), "Second");
    EXPECT_THAT(Find(kAnyAddress, 2, witness), UnorderedElementsAre("First", "Second"));

    const std::string subnet = R"(<Mode Type="IP"><SubnetAddressList><Subnet networkAddress=")" +
                               second.Subnet() + R"(" subnetMask=")" + LabNetwork::Mask() +
                               R"("/></SubnetAddressList></Mode>)";
    for (const char* pProtocol : {"ZRPC", "SLP"})
        EXPECT_THAT(Find(subnet + Protocols(pProtocol, "IPv4"), 1, witness), ElementsAre("Second"))
            << pProtocol;
}

TEST_F(Discovery, ExtendedInformationTellsOfDuplexAndLocation)
{
    const std::string location = "B\xC3\xBCro <2>";
    const LabDevice duplex = AddPrinter(m_network.Address(10), "Duplex", {{"sysLocation", "s " + location}});
    AddPrinter(m_network.Address(11), "Simplex",
               {{"sysLocation", "s "}, {"prtMediaPathDescription.3", "s Other"}});
    ASSERT_THAT(Find(R"(<Mode Type="IP" OverRouter="FALSE"/><ExtendInfo>TRUE</ExtendInfo>)", 2, duplex),
                SizeIs(2));

    for (const int32_t id : m_stream.Ids()) {
        Package package = Package::Split(m_stream.At(id).CapabilityText());
        const Element capability = Element::Parse(package.xml);
        const bool isDuplex = capability.Text("Device_Name") == "Duplex";
        EXPECT_EQ(capability.Text("Duplex"), isDuplex ? "Enable" : "Disable");
        EXPECT_EQ(package.parts[capability.Text("Location")], isDuplex ? location : "");
        EXPECT_EQ(m_stream.At(id).Settings().Text("OverRouter"), "FALSE");
    }
}

// The names come in the first request, and the duplex paths in a walk of its own, which this printer leaves
// unanswered until the identification gives up.
TEST_F(Discovery, APrinterThatNeverAnswersTheWalkOfItsMediaPathsKeepsItsNameAndId)
{
    const LabDevice printer = AddPrinter(m_network.Address(10), "Silent");
    printer.Misbehave({.kind = Kind::Drop, .protocol = "snmp", .skip = 1});
    ASSERT_THAT(Find(R"(<Mode Type="IP" OverRouter="FALSE"/><ExtendInfo>TRUE</ExtendInfo>)", 1, printer),
                ElementsAre("Silent"));
    const Element capability = m_stream.At(m_stream.Ids().front()).Capability();
    EXPECT_EQ("s " + capability.Text("Device_ID"), printer.Get("ppmPrinterIEEE1284DeviceId"));
    EXPECT_EQ(capability.Text("Duplex"), "Disable");
}

TEST_F(Discovery, TheCallbackStopsTheProbeAndStartsAnExchange)
{
    m_lab.AddPrinters(m_network, 10, 20);
    ReceiveRecorder receipts;
    char* pResponse = nullptr;
    const std::string request = ServiceRequest("GetStatus");
    m_reports.OnEach([&](const ProbeReport& report) {
        ZRStopProbe(m_stream);
        EXPECT_EQ(
            ZRSendRecvStream(m_stream, report.id, request.c_str(), &pResponse, ReceiveRecorder::Callback),
            ZR_OK);
    });
    m_stream.Probe(m_reports);
    EXPECT_THAT(receipts.Await(1), ElementsAre(Field(&Receipt::status, ZR_OK)));
    EXPECT_EQ(ZRTerminate(m_stream), ZR_OK);
    EXPECT_THAT(m_reports.Recorded(), SizeIs(1));
}

TEST_F(Discovery, TheCallbackStartsTheNextProbe)
{
    m_lab.AddPrinters(m_network, 10, 20);
    ProbeRecorder next;
    m_reports.OnEach([&](const ProbeReport&) { m_stream.Probe(next); });
    m_stream.Probe(m_reports);
    const std::vector<int32_t> ids = next.AwaitDevices(20);
    EXPECT_THAT(ids, SizeIs(20));
    EXPECT_THAT(m_stream.Ids(), UnorderedElementsAreArray(ids));
    EXPECT_EQ(ZRTerminate(m_stream), ZR_OK);
    EXPECT_THAT(m_reports.Recorded(), SizeIs(1));
}

TEST_F(Discovery, StoppingInterruptsIdentification)
{
    const LabDevice mute = m_lab.AddPrinter(m_network.Address(10));
    mute.Misbehave({.kind = Kind::Drop, .protocol = "snmp"});
    m_stream.Probe(m_reports);
    ASSERT_TRUE(mute.WaitFor("snmp"));
    ZRStopProbe(m_stream);
    EXPECT_THAT(m_reports.Recorded(), IsEmpty());
    EXPECT_THAT(m_stream.Ids(), IsEmpty());
}

TEST_F(Discovery, EachOfManyPrintersIsReportedOnceWithAllItsProtocols)
{
    constexpr int kCount = 250;
    const std::vector<LabDevice> printers = m_lab.AddPrinters(m_network, 10, kCount);
    Texts addresses;
    for (const LabDevice& printer : printers)
        addresses.push_back(printer.Address());

    // A single request, so that no answer may be lost.
    m_stream.Probe(m_reports, ProbeSettings(kWithMergeReports, {.retry = 0}));
    m_reports.Await(2 * kCount);
    ZRStopProbe(m_stream);
    EXPECT_THAT(m_reports.AwaitDevices(0), UnorderedElementsAreArray(m_stream.Ids()));
    EXPECT_THAT(Capabilities("IPV4_Address"), UnorderedElementsAreArray(addresses));
    EXPECT_THAT(Capabilities("SupportProtocol"), Each("ZRPC;SNMP;SLP"));
}

} // namespace
} // namespace zrcm::test
