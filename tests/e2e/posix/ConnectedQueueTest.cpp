// Queues of other computers that this one is connected to.

#include "e2e/Spooler.h"
#include "e2e/harness/Recorder.h"
#include "e2e/harness/Stream.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

namespace zrcm::test {
namespace {

TEST(ConnectedQueues, AShareProbeAsksEachServerInTheWayThatItsPortCallsFor)
{
    Lab lab;
    const LabNetwork network = lab.AddNetwork();
    const LabDevice printer = lab.AddPrinter(network.Address(20));
    const LabDevice relay = lab.AddSharingComputer(network.Address(10), {{"agent", printer.Address()}});
    const LabDevice cable = lab.AddSharingComputer(network.Address(11));
    Spooler spooler;
    spooler.AddQueue("Desk", "USB001");
    spooler.Connect(relay.Address(), "Laser", "IP_" + printer.Address());
    spooler.Connect(cable.Address(), "Laser", "USB001");

    ProbeRecorder reports;
    const Stream stream;
    stream.Probe(reports, ProbeSettings(R"(<Mode Type="SHARE"/>)"));
    std::vector<std::string> found;
    for (const int32_t id : reports.AwaitDevices(2)) {
        const Handle handle = stream.At(id);
        const Element capability = handle.Capability();
        found.push_back(capability.Text("Device_Name") + " " + capability.Text("SupportProtocol") + " " +
                        handle.Ask(ServiceRequest("GetMarkers")).Field("prtMarkerLifeCount"));
    }
    EXPECT_THAT(found, testing::ElementsAre("Laser SNMP 48211", "Laser QRL;REMOTE 12345"));
}

} // namespace
} // namespace zrcm::test
