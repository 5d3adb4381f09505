// Printers behind print queues: on the network, on a cable, and on another computer.

#include "e2e/Spooler.h"
#include "e2e/harness/Recorder.h"
#include "e2e/harness/Stream.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace zrcm::test {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// Both the local driver and the sharing computer give this ID for a cabled printer unless told
// otherwise; the Cable tests expect it on either route.
const std::string kCableDeviceId = "MFG:Example;MDL:Page 100;CMD:QRL,PCL;";
const std::string kStatus = ServiceRequest("GetStatus");
const std::string kSysLocation = DirectRequest({"1.3.6.1.2.1.1.6.0"});

// The group's command names the part that holds the bytes, so "A" has to be the same in both
// places. As a part of its own, the command need not be written as XML text.
std::string Command(const std::string& bytes)
{
    return Package{GetData(R"(<Group mimeid="access=LOCAL;command=A"/>)"), {{"A", bytes}}}.Join();
}

// Each object of a table as "id value", read by GetNext as a caller would, up to a bound.
std::vector<std::string> WalkTable(const Handle& handle, const std::string& table)
{
    // Ends the walk even if the answers never leave the table. A longer table is cut at 200 rows.
    constexpr size_t kMostRows = 200;
    std::vector<std::string> rows;
    for (std::string oid = table; rows.size() < kMostRows;) {
        const Element answer = handle.Ask(DirectRequest({oid}, "GetNextRequest")).All("Group").at(0);
        oid = answer.Attribute("id");
        // The dot keeps a longer number from passing for the table: without it,
        // 1.3.6.1.2.1.43.11.1.10 would count as part of 1.3.6.1.2.1.43.11.1.1. The first object
        // outside the table ends the walk and is not kept.
        if (!oid.starts_with(table + "."))
            break;
        rows.push_back(oid + " " + answer.text);
    }
    return rows;
}

class Queues : public testing::Test
{
protected:
    // A queue that prints to the computer's share "Laser".
    Handle OpenShare(const LabDevice& computer)
    {
        const std::string name = "On " + computer.Address();
        m_spooler.AddQueue(name, R"(\\)" + computer.Address() + R"(\Laser)");
        return m_stream.Open(name);
    }

    // Members are destroyed in reverse order, so the stream goes first, while the recorders that
    // its callbacks write to, the spooler and the lab still exist.
    Lab m_lab;
    const LabNetwork m_network = m_lab.AddNetwork();
    Spooler m_spooler;
    ProbeRecorder m_reports;
    PollingRecorder m_changes;
    Stream m_stream;
};

TEST_F(Queues, EachKindOfNetworkPortLeadsToItsPrinter)
{
    m_spooler.SetPortValue("Standard TCP/IP Port", "Raw", "IPAddress", "10.1.0.10");
    m_spooler.SetPortValue("LPR Port", "Lpr", "Server Name", "10.1.0.11");
    m_spooler.SetPortValue("KalvoNet Print Port", "ByAddress", "PrinterAddress", "10.1.0.12");
    // This port is given no address, so its printer can be found by the MAC address alone.
    m_spooler.SetPortValue("KalvoNet Print Port", "ByMac", "PrinterAddressType", 4);
    m_spooler.SetPortValue("KalvoNet Print Port", "ByMac", "MacAddress", "02ABCDEF0123");
    const std::string kPorts[] = {"Raw", "Lpr", "ByAddress", "ByMac", "ipp://10.1.0.14:631/printers/a"};
    const std::vector<LabDevice> printers = m_lab.AddPrinters(m_network, 10, std::size(kPorts));
    // Index 3 is that of "ByMac" in kPorts. The printer needs its MAC address before the queue is
    // opened, since nothing else ties the two together.
    printers[3].Set({{"mac", "02ABCDEF0123"}});

    for (size_t i = 0; i < printers.size(); ++i) {
        SCOPED_TRACE(kPorts[i]);
        const std::string name = "Queue " + std::to_string(i);
        // Each printer's location is the name of its own queue, so an answer from the wrong
        // printer shows as another queue's name.
        printers[i].Set({{"sysLocation", "s " + name}});
        m_spooler.AddQueue(name, kPorts[i]);
        const Handle handle = m_stream.Open(name);
        EXPECT_EQ(handle.Settings().Text("Route"), "IP");
        EXPECT_EQ(handle.Ask(kSysLocation).Text("Group"), name);
    }

    m_spooler.AddQueue("Serial", "COM1:");
    EXPECT_EQ(ZRCreateDeviceHandle(m_stream, "Serial", nullptr), ZR_ERROR_NOT_FOUND);
}

TEST_F(Queues, ALocalProbeFindsThePrintersOnCablesThatAnswer)
{
    // The two escaped bytes are one letter in UTF-8, so the comparison of names below also shows
    // that a queue's name beyond ASCII comes through unchanged.
    const std::string name = "B\xC3\xBCro";
    m_spooler.AddQueue("A network printer", "10.1.0.10");
    m_spooler.AddQueue("An unplugged printer", "USB001");
    m_spooler.AddQueue(name, "USB002");
    m_spooler.AddQueue("Parallel", "LPT1:");
    // A printer without channels does not answer, though its queue is still there.
    m_spooler.Driver().Set("An unplugged printer", "channels", "");
    // Set before the probe begins, so that no report is missed. The exchange shows that an id can
    // already be used inside the callback that reports it.
    m_reports.OnEach([&](const ProbeReport& report) {
        EXPECT_EQ(m_stream.At(report.id).Exchange(kStatus).status, ZR_OK);
    });
    m_stream.Probe(m_reports, ProbeSettings(R"(<Mode Type="LOCAL"/>)"));

    std::vector<std::string> names;
    for (const int32_t id : m_reports.AwaitDevices(2))
        names.push_back(m_stream.At(id).Capability().Text("Device_Name"));
    EXPECT_THAT(names, testing::UnorderedElementsAre(name, "Parallel"));
    // The queues that were passed over have left no handle behind.
    EXPECT_THAT(m_stream.Ids(), ElementsAre(1, 2));
}

TEST_F(Queues, EqualShareNamesOnTwoComputersAreTwoPrinters)
{
    std::vector<Handle> handles;
    // Index 10 puts the computer at address 10 and the printer behind it at 20, with the location
    // "Room 10"; index 11 uses 11, 21 and "Room 11". The location tells which printer answered.
    for (const int index : {10, 11}) {
        const LabDevice printer = m_lab.AddPrinter(m_network.Address(index + 10));
        printer.Set({{"sysLocation", "s Room " + std::to_string(index)}});
        // The queue's path says "Laser" and the computer says "LASER", so the share is found only
        // if case does not matter.
        handles.push_back(OpenShare(m_lab.AddSharingComputer(
            m_network.Address(index), {{"agent", printer.Address()}, {"shareName", "LASER"}})));
    }
    EXPECT_EQ(handles[0].Settings().Text("Route"), "SHARE");
    EXPECT_EQ(handles[0].Capability().Text("SupportProtocol"), "SNMP");
    EXPECT_EQ(handles[0].Ask(kSysLocation).Text("Group"), "Room 10");
    EXPECT_EQ(handles[1].Ask(ServiceRequest("GetDeviceInfo")).Field("sysLocation"), "Room 11");
    // The printer behind this share is reached over SNMP alone, which has no way to carry a
    // command.
    EXPECT_EQ(handles[1].Exchange(Command("Hello")).status, ZR_ERROR_BAD_DOCUMENT);
}

TEST_F(Queues, ATableReadThroughASharingComputerIsTheTableReadDirectly)
{
    const std::string kSupplies = "1.3.6.1.2.1.43.11.1.1";
    const LabDevice printer = m_lab.AddPrinter(m_network.Address(20));
    const LabDevice computer =
        m_lab.AddSharingComputer(m_network.Address(10), {{"agent", printer.Address()}});
    const std::vector<std::string> direct = WalkTable(m_stream.Open(printer.Address()), kSupplies);
    // Without this, two walks that both found nothing would pass as equal.
    EXPECT_GT(direct.size(), 10U);
    EXPECT_EQ(WalkTable(OpenShare(computer), kSupplies), direct);
    for (const LabDatagram& datagram : computer.Received("http"))
        EXPECT_LE(datagram.data.size(), 1024U);
}

// Also one with the gaps of real printers, whose services end-to-end tests compare with snmpwalk.
TEST_F(Queues, ASharedNetworkPrinterGivesEveryServiceAsItDoesDirectly)
{
    for (const auto& [model, index] : {std::pair{"full", 10}, {"gaps", 11}}) {
        SCOPED_TRACE(model);
        const LabDevice printer =
            m_lab.AddPrinter(m_network.Address(index + 10), {{"protocols", "snmp"}, {"model", model}});
        const Handle shared =
            OpenShare(m_lab.AddSharingComputer(m_network.Address(index), {{"agent", printer.Address()}}));
        // The printer does not speak ZRPC, and the open waits for it until half of the time-out
        // has passed, here two seconds. The default timing is put back before anything is
        // compared.
        const Handle direct = m_stream.Open(printer.Address(), {.timeOut = 4000, .retryInterval = 1000});
        direct.SetTiming({});
        for (const std::string& service : BuiltInServices())
            EXPECT_EQ(shared.AskText(ServiceRequest(service)), direct.AskText(ServiceRequest(service)))
                << service;
    }
}

// A shared printer that a handle has read whole, and that then refuses or lacks some objects: through the
// share, each service gives what a handle on the printer itself gives that has read nothing but the open, and
// fails where the agent refused the call whole. That handle is opened before the change, and on a stream of
// its own. Each request through a share costs a tenth of a second, so the rows are few.
TEST_F(Queues, ASharedPrinterReadBeforeGivesWhatItGivesNow)
{
    const struct
    {
        const char* pName;
        LabSettings settings;
        // A service belongs here only if every object it reads is refused. GetStatus reads two, so
        // it fails when both are refused, but still succeeds when just hrPrinterStatus is gone.
        std::set<std::string> refused;
    } changes[] = {
        {"GenErrAtTheLocation", {{"genErrAt", "sysLocation"}}, {}},
        {"PrinterStatusGone", {{"hrPrinterStatus", ""}}, {}},
        {"GenErrAtTheStatus", {{"genErrAt", "hrDeviceStatus hrPrinterStatus"}}, {"GetStatus"}},
        {"GenErrAtTheErrorState", {{"genErrAt", "hrPrinterDetectedErrorState"}}, {"GetErrorState"}},
    };
    // The index goes up once a round, after the printer has taken its address, so each case has a
    // printer, a computer and a queue of its own.
    for (int index = 10; const auto& [pName, settings, refused] : changes) {
        SCOPED_TRACE(pName);
        const LabDevice printer = m_lab.AddPrinter(m_network.Address(index + 10), {{"protocols", "snmp"}});
        const Handle shared =
            OpenShare(m_lab.AddSharingComputer(m_network.Address(index++), {{"agent", printer.Address()}}));
        // Fills whatever the handle keeps from earlier reads, so that an old value given out after
        // the change would show as a difference.
        for (const std::string& service : BuiltInServices())
            shared.AskText(ServiceRequest(service));
        const Stream stream;
        const Handle direct = stream.Open(printer.Address(), {.timeOut = 4000, .retryInterval = 1000});
        direct.SetTiming({});

        printer.Set(settings);
        for (const std::string& service : BuiltInServices()) {
            const Response response = shared.Exchange(ServiceRequest(service));
            // The fixed expectation comes first, since two handles that went wrong in the same way
            // would still agree with each other.
            EXPECT_EQ(response.status, refused.contains(service) ? ZR_ERROR_DEVICE : ZR_OK) << service;
            const Response first = direct.Exchange(ServiceRequest(service));
            EXPECT_EQ(response.status, first.status) << service;
            EXPECT_EQ(response.text, first.text) << service;
        }
    }
}

TEST_F(Queues, ASharingComputerThatFailsOrFallsSilentGivesNoResponse)
{
    const LabDevice computer = m_lab.AddSharingComputer(m_network.Address(10));
    const Handle handle = OpenShare(computer);
    ASSERT_EQ(handle.Exchange(kStatus).status, ZR_OK);
    computer.Set({{"soapFault", "env:Receiver"}});
    EXPECT_EQ(handle.Exchange(kStatus).status, ZR_ERROR_DEVICE);
    // The fault is cleared in the same step, so that the share's missing name is the only cause of
    // this failure.
    computer.Set({{"soapFault", ""}, {"shareName", "Other"}});
    EXPECT_EQ(handle.Exchange(kStatus).status, ZR_ERROR_DEVICE);
    computer.Set({{"shareName", ""}});

    computer.Misbehave({.kind = LabFault::Kind::Drop});
    // A computer that drops everything is waited for until the time-out, so a short one keeps the
    // test quick.
    handle.SetTiming({.timeOut = 200});
    EXPECT_EQ(handle.Exchange(kStatus).status, ZR_ERROR_TIMEOUT);
    computer.Behave();
    handle.SetTiming({});
    // The same handle works again without being opened anew.
    EXPECT_EQ(handle.Exchange(kStatus).status, ZR_OK);
}

// The same printer on a cable, at this computer and at another. The parameter is the route.
class Cable : public Queues, public testing::WithParamInterface<std::string>
{
protected:
    // Runs while the fixture is being built, as the initializer of m_handle, so it may use only
    // the members of the base and those declared before that one.
    Handle OpenPrinter()
    {
        if (GetParam() == "SHARE")
            return OpenShare(m_computer);
        m_spooler.AddQueue("Desk", "USB001");
        return m_stream.Open("Desk");
    }

    // Written to both ends, so that a test need not ask which route it runs on; the end that is
    // not on the route has no effect.
    void Set(const std::string& name, const std::string& value) const
    {
        m_computer.Set({{name, value}});
        m_spooler.Driver().Set("Desk", name, value);
    }

    std::string ReadStatusReply() const
    {
        const std::string request =
            GetData(R"(<Group id="access=LOCAL;command=QBGetStatus" recvtype="mime"/>)");
        return Package::Split(m_handle.AskText(request)).parts["ID-2"];
    }

    // The reply's third and fourth bytes, in hex, are the printer's state.
    void JamPaper() const
    {
        // Skips the equals sign and the four hex digits of the first two bytes, hence 5:
        // "=AABBCCDD" becomes "=AABB0FA8". The rest of the reply stays as it was.
        std::string reply = ReadStatusReply();
        Set("status", reply.replace(reply.find('=') + 5, 4, "0FA8"));
    }

    // Has to stand before m_handle, whose initializer opens the share on it.
    const LabDevice m_computer = m_lab.AddSharingComputer(m_network.Address(10));
    const Handle m_handle = OpenPrinter();
};

INSTANTIATE_TEST_SUITE_P(Route, Cable, testing::Values("LOCAL", "SHARE"),
                         [](const auto& each) { return each.param; });

TEST_P(Cable, ThePrinterIsKnownByItsChannelsAndItsDeviceId)
{
    EXPECT_EQ(m_handle.Settings().Text("Route"), GetParam());
    EXPECT_EQ(m_handle.Capability().Text("SupportProtocol"), "QRL;REMOTE");
    EXPECT_EQ(m_handle.Capability().Text("Device_ID"), kCableDeviceId);
    // A cable carries no SNMP, so a request for a bare object is refused, the reverse of a shared
    // network printer, which refuses commands.
    EXPECT_EQ(m_handle.Exchange(kSysLocation).status, ZR_ERROR_BAD_DOCUMENT);
}

TEST_P(Cable, ServicesAreEmulatedFromTheStatusReply)
{
    EXPECT_EQ(m_handle.Ask(kStatus).Field("hrDeviceStatus"), "2");
    EXPECT_THAT(m_handle.Ask(ServiceRequest("GetSupplies")).Column("prtMarkerSuppliesLevel"),
                IsSupersetOf({"40", "50", "60", "70"}));

    // Kept so that the jam can be undone below, which shows that an alert goes away with its
    // cause.
    const std::string ready = ReadStatusReply();
    JamPaper();
    EXPECT_EQ(m_handle.Ask(kStatus).Field("hrDeviceStatus"), "5");
    EXPECT_EQ(m_handle.Ask(ServiceRequest("GetAlerts")).Field("prtAlertCode"), "8");
    Set("status", ready);
    EXPECT_EQ(m_handle.Ask(ServiceRequest("GetAlerts")).Field("prtAlertCode"), "-1");

    // The two ends know this failure by different names, so Set, which gives both the same name,
    // cannot be used.
    m_computer.Set({{"localError", "-7"}});
    m_spooler.Driver().Set("Desk", "QBGetStatus.result", "-7");
    EXPECT_EQ(m_handle.Exchange(kStatus).status, ZR_ERROR_DEVICE);
}

// Each field, and each row of a list, that a network printer's response has.
std::map<std::string, size_t> Shape(const Element& response)
{
    // Values are left out, since the two printers differ in them. A list field with 16 rows counts
    // 16, a single value 1.
    std::map<std::string, size_t> shape;
    for (const Element& field : response.All("d"))
        ++shape[field.Attribute("id")];
    return shape;
}

TEST_P(Cable, EveryServiceHasTheShapeThatItHasOverSnmp)
{
    const LabDevice printer = m_lab.AddPrinter(m_network.Address(20), {{"protocols", "snmp"}});
    const Handle network = m_stream.Open(printer.Address(), {.timeOut = 4000, .retryInterval = 1000});
    network.SetTiming({});
    for (const std::string& service : BuiltInServices())
        EXPECT_EQ(Shape(m_handle.Ask(ServiceRequest(service))), Shape(network.Ask(ServiceRequest(service))))
            << service;
}

TEST_P(Cable, ACommandAndItsAnswerKeepEveryByte)
{
    std::string bytes;
    // The cast wraps at 256, so 1500 bytes hold every byte value at least five times, zero
    // included.
    for (int i = 0; i < 1500; ++i)
        bytes += static_cast<char>(i);
    // Reversed, so that a command merely echoed cannot pass for the answer: the command begins
    // with byte 0, the answer with 219.
    const std::string answer(bytes.rbegin(), bytes.rend());
    Set("response", answer);

    Package response = Package::Split(m_handle.AskText(Command(bytes)));
    EXPECT_EQ(response.parts["ID-2"], answer);
    EXPECT_EQ(GetParam() == "SHARE" ? m_computer.Get("lastData") : m_spooler.Driver().Get("Desk", "lastData"),
              bytes);
}

TEST_P(Cable, PollingHearsOfAChangedStatus)
{
    const std::string settings = WatchSettings({"Status"}, 1);
    ASSERT_EQ(ZRSetStatePolling(m_stream, m_handle.Id(), settings.c_str(), PollingRecorder::Callback), ZR_OK);
    // The first value has to be reported before the paper jams. Otherwise the jam could be read as
    // the first value, and no second change would follow.
    m_changes.Await(1);
    JamPaper();
    EXPECT_EQ(m_changes.Await(2), std::vector(2, Change{m_handle.Id(), "Status"}));
}

} // namespace
} // namespace zrcm::test
