// The SOAP, HTTP and socket modules together, with the built-in calls, against the lab's sharing computer.

#include "foundation/stream/ZRStream.h"
#include "framework/definitions/ZRBuiltInDefinitions.h"
#include "framework/definitions/ZRDefineLoader.h"
#include "modules/transport/socket/ZRMDSock.h"
#include "modules/webservice/http/ZRMDHTTPUDP.h"
#include "modules/webservice/soap/ZRMDSOAP.h"
#include "support/Failures.h"
#include "support/Framework.h"
#include "support/Lab.h"

#include <future>

namespace zrcm {
namespace {

using test::LabFault;

// The test takes the place of the module whose bytes are carried.
constexpr std::string_view kMapping = R"(
    <ModuleMapping>
      <Const name="toAddressPath" value="toIPAddress"/>
      <Instance name="Transfer" module="Fake">
        <Instance name="SOAP" module="ZRMDSOAP">
          <Const name="share" value="true"/>
          <Const name="mime" value="true"/>
          <Instance name="HTTP" module="ZRMDHTTPUDP" method="Post">
            <Const name="requestURI" value="/ws"/>
            <Instance name="Socket" module="ZRMDSock"><Const name="toPort" value="3289"/></Instance>
          </Instance>
        </Instance>
      </Instance>
    </ModuleMapping>)";

constexpr std::string_view kCommunicationFailure = "EZRCommunicationException";
constexpr std::string_view kTimeout = "EZRTimeoutException";
constexpr std::string_view kEcho = "echo";

// Turns the built-in binary definitions into the text of their SOAPRPC document, so that the
// framework can load it next to the mapping.
CZRString BuiltInCalls()
{
    CZRDefineLoader store;
    store.LoadBinaryData(ZRGetBuiltInDefinitions());
    return store.GetDocument("SOAPRPC")->SaveText();
}

class SharingComputer : public testing::Test
{
protected:
    SharingComputer()
    {
        framework.Add<CZRMDSOAP>("ZRMDSOAP").Add<CZRMDHTTPUDP>("ZRMDHTTPUDP").Add<CZRMDSock>("ZRMDSock");
        framework.Load({kMapping, BuiltInCalls()});
        // The mapping's toAddressPath names this property, which is how the socket instance learns
        // the computer's address.
        framework.Set("toIPAddress", CZRVariant(CZRString(computer.Address())));
        // The share name has to match the computer's. A later test changes it on the computer's
        // side alone and gets an error result.
        framework.Target().SetShareName("Office");
        framework.params.GetParam("targetInfoProtocol", true)->SetString("Local");
        framework.params.GetParam("commandInfo", true)->SetString("ExecSendRecv");
    }

    // Sends several datagrams' worth of all byte values. Returns kEcho when exactly those come back, and
    // otherwise the class of the exception.
    std::string Transfer(const std::function<void()>& onStart = {})
    {
        constexpr size_t kRecordHeaderSize = 14;
        ZRBytes data(3000);
        // The added quotient shifts the pattern by one every 256 bytes: byte 0 is 0, byte 256 is 1
        // and byte 512 is 2. Blocks of 256 bytes that were lost or swapped would therefore be
        // noticed.
        for (size_t index = 0; index < data.size(); ++index)
            data[index] = static_cast<uint8_t>(index + index / 256);

        CZRByteArray record;
        // Runs inside framework.Run in place of the outer module: it writes the body to the SOAP
        // instance, calls it and keeps what comes back.
        framework.fake.onCall = [&](CZRModuleInstance& parent) {
            CZRModuleInstance& soap = *parent.PrepareFirstChild();
            soap.GetSendStream().Open(ZR_OPEN_WRITE);
            soap.GetSendStream().Write(data);
            // Comes after the body is written and before the call, so that a test can start a
            // thread that acts while the call is under way.
            if (onStart)
                onStart();
            soap.CallMethod("Request");
            record.ReadStream(soap.GetRecvStream());
        };
        // A failure becomes its class name, which lets the tests compare success and failure as
        // plain strings.
        if (const ZRFailure failure =
                ZRTry("test", [&] { framework.Run("Transfer", "TransferWithDataForLocal"); }))
            return std::string(failure->GetClassName());
        // The size is compared before the header is skipped, since a subspan that starts beyond
        // the end is undefined. A record with nothing after its header counts as other bytes.
        const ZRBytesView bytes = record.Bytes();
        const bool echoed =
            bytes.size() > kRecordHeaderSize && std::ranges::equal(bytes.subspan(kRecordHeaderSize), data);
        return std::string(echoed ? kEcho : "other bytes");
    }

    // The order of these members matters: the network is made from the lab, and the computer from
    // both.
    test::Lab lab;
    test::LabNetwork network = lab.AddNetwork();
    test::LabDevice computer = lab.AddSharingComputer(network.Address(10));
    test::Framework framework;
};

TEST_F(SharingComputer, CarriesBytesBothWaysInSmallDatagrams)
{
    EXPECT_EQ(Transfer(), kEcho);
    EXPECT_EQ(computer.Get("lastCall"), "Local:Office 0 ExecSendRecv");
    // The second transfer repeats the first under other settings of the computer, and must give
    // the same bytes.
    computer.Set({{"tellsTotal", "false"}, {"rangeSize", "100"}, {"sidSuffix", ":7"}});
    EXPECT_EQ(Transfer(), kEcho);
    // With at most 1024 bytes in a datagram, the 3000 bytes need at least three.
    for (const test::LabDatagram& datagram : computer.Received("http"))
        EXPECT_LE(datagram.data.size(), 1024U);
}

TEST_F(SharingComputer, ReportsAFaultAndThenRecovers)
{
    // One framework serves all the transfers, so anything a failed call left behind in the modules
    // would spoil the last one.
    EXPECT_EQ(Transfer(), kEcho);
    computer.Set({{"soapFault", "env:Receiver"}});
    EXPECT_EQ(Transfer(), "EZRErrorResultException");
    // The first fault is cleared in the same step, so the second error comes from the share name
    // alone.
    computer.Set({{"soapFault", ""}, {"shareName", "Another"}});
    EXPECT_EQ(Transfer(), "EZRErrorResultException");
    computer.Set({{"shareName", "Office"}});
    EXPECT_EQ(Transfer(), kEcho);
}

TEST_F(SharingComputer, GivesTheExactBytesOrAFailure)
{
    using enum LabFault::Kind;
    // The skip count for faults meant to strike in the download. It depends on how many messages
    // the upload takes, so another body or slice size may call for another number.
    constexpr int kIntoTheDownload = 9;
    const std::tuple<std::string_view, LabFault, std::string_view> cases[] = {
        {"duplicate ranges", {.kind = Repeat, .skip = kIntoTheDownload}, kEcho},
        {"empty datagrams", {.kind = Precede}, kEcho},
        {"long datagrams", {.kind = Precede, .text = std::string(5000, 'x')}, kEcho},
        {"500 to everything", {.kind = Refuse, .number = 500}, kCommunicationFailure},
        {"500 in the download",
         {.kind = Refuse, .skip = kIntoTheDownload, .number = 500},
         kCommunicationFailure},
        {"silence", {.kind = Drop}, kTimeout},
        {"another client's id", {.kind = Misdirect}, kTimeout},
        {"a cut range", {.kind = Cut, .skip = kIntoTheDownload, .times = 1, .number = -10}, kTimeout},
    };
    for (const auto& [name, fault, expected] : cases) {
        // Cases that should time out get short limits to keep the test quick. The others get 30
        // seconds, so that a slow machine does not turn them into timeouts. The value is set as a
        // long, since the HTTP module ignores a timeout of another type.
        framework.params.GetParam("ZRMDHTTPUDP.timeout", true)->SetLong(expected == kTimeout ? 300 : 30'000);
        framework.params.GetParam("ZRMDSock.timeout", true)->SetLong(expected == kTimeout ? 400 : 30'000);
        computer.Misbehave(fault);
        EXPECT_EQ(Transfer(), expected) << name;
        // The same computer serves the next case, which must not inherit this fault.
        computer.Behave();
    }
}

TEST_F(SharingComputer, EndsAtOnceWhenStopped)
{
    computer.Misbehave({.kind = LabFault::Kind::Drop});
    // One hour, so a test that ends soon can have been ended by the stop alone.
    framework.params.GetParam("timeout", true)->SetLong(3'600'000);
    // Declared outside the lambda because the destructor of such a future waits for its thread.
    // Inside, it would hold up the call whose first datagram the thread is waiting for.
    std::future<void> stopper;
    const auto stopAfterTheFirstSlice = [&] {
        stopper = std::async(std::launch::async, [&] {
            EXPECT_TRUE(computer.WaitFor("http"));
            framework.Target().Stop();
        });
    };
    EXPECT_EQ(Transfer(stopAfterTheFirstSlice), "EZRStopFunctionException");
}

} // namespace
} // namespace zrcm
