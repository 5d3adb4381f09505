#include "modules/discovery/ScriptedDevice.h"
#include "support/Failures.h"
#include "xml/ZRXmlDocument.h"

#include <gmock/gmock.h>

#include <thread>

namespace zrcm {
namespace {

using test::ToHex;
using test::ZRPCDatagram;
using testing::ElementsAre;
using Status = ZRCM_PACKET_STATUS;

constexpr const char* kTimeout = "EZRTimeoutException";
constexpr const char* kErrorResult = "EZRErrorResultException";

constexpr std::string_view kFormats = R"(
    <KeyProperty name="MACAddress" propertyPath="MAC"/>
    <KeyProperty name="ZRPCVersion" propertyPath="Version"/>
    <KeyProperty name="DeviceNumber" propertyPath="Number"/>
    <KeyProperty name="EncryptionMode" propertyPath="Mode"/>
    <KeyProperty name="EncryptionType" propertyPath="Type"/>
    <PacketFormat deviceType="01" function="0002" propertyPath="Result">
      <SendDataFormat packetType="S"><Field name="V" type="Byte" propertyPath="Value"/></SendDataFormat>
      <RecvDataFormat packetType="q"><Field name="V" type="Byte" propertyPath="Value"/></RecvDataFormat>
    </PacketFormat>
    <PacketFormat deviceType="01" function="0003" propertyPath="Result">
      <SendDataFormat packetType="S"><Field name="M" type="MACAddress" propertyPath="Wanted"/></SendDataFormat>
      <RecvDataFormat>
        <Field name="V" type="Byte" propertyPath="Value"/>
        <Field name="M" type="MACAddress"/>
      </RecvDataFormat>
    </PacketFormat>
    <PacketFormat deviceType="01" function="0005" version="5"/>)";

std::string Function(const std::string& code, const std::string& letter, const std::string& attributes = {})
{
    return "<Function deviceType='01' function='" + code + "' packetType='" + letter + "' " + attributes +
           "/>";
}

std::string Query(const std::string& attributes = {})
{
    return Function("0002", "Q", attributes);
}

ZRBytes Answer(const std::string& result = "0000")
{
    return ZRPCDatagram("71 01 85 0002" + result + "0001 07");
}

class Device : public test::ScriptedDevice
{
public:
    explicit Device(const std::string& functions, const std::string& formats = {})
        : ScriptedDevice("<ZRPC><PacketList name='List'>" + functions + "</PacketList>" +
                             std::string(kFormats) + formats + "</ZRPC>",
                         "bool Never() { return false; }")
    {}

    // Each request in hex, without the magic.
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> requests;
        for (const auto& write : fake.Writes())
            requests.push_back(ToHex(ZRBytesView(write.bytes).subspan(5)));
        return requests;
    }
};

TEST(ZRPC, SendsAHeaderAndStoresTheAnswer)
{
    Device device(Query("saveDeviceNumber='true'") + Query("deviceNumber='0A'"));
    for (int reply = 0; reply < 4; ++reply)
        device.fake.QueueReply(Answer());
    EXPECT_EQ(device.Call(), "");
    EXPECT_EQ(device.fake.Writes()[0].bytes, ZRPCDatagram("51 01 00 0002 0000 0000"));
    EXPECT_EQ(device.Value("Value"), "byte 7");
    EXPECT_EQ(device.Value("Result"), "ushort 0");
    EXPECT_EQ(device.Value("Number"), "byte 133");

    EXPECT_EQ(device.Call(), "");
    EXPECT_THAT(device.Requests(), ElementsAre("510100000200000000", "51010A000200000000",
                                               "510185000200000000", "51010A000200000000"));
}

TEST(ZRPC, JudgesResultsByTheirRangeAndTheFunctionsFlags)
{
    // A time-out shows that the wait went on after the reply.
    const struct
    {
        bool unicast;
        std::string result, flags, failure;
        bool stored = false;
    } cases[] = {
        {true, "0FFF", "", "", true},
        {true, "1000", "", kErrorResult},
        {true, "DFFF", "onErrorWithData='false'", ""},
        {true, "1234", "errorWithDataOK='true'", "", true},
        {true, "E000", "", "", true},
        {true, "EFFF", "", "", true},
        {true, "F000", "onUnsupported='false'", kErrorResult},
        {true, "FEFF", "onError='false'", ""},
        {true, "FF00", "onError='false'", kErrorResult},
        {true, "FFFF", "onUnsupported='false'", ""},
        {false, "0000", "", "", true},
        {false, "1000", "", kErrorResult},
        {false, "1000", "onErrorWithData='false'", ""},
        {false, "F000", "", kTimeout},
        {false, "FF01", "", kErrorResult},
        {false, "FF01", "onUnsupported='false'", ""},
        {false, "FF02", "", kTimeout},
    };
    for (const auto& [unicast, result, flags, failure, stored] : cases) {
        SCOPED_TRACE(testing::Message() << unicast << ' ' << result << ' ' << flags);
        Device device(Query(flags));
        device.api.SetConst("unicast", unicast ? "true" : "false");
        device.fake.QueueReply(Answer(result));
        EXPECT_EQ(device.Call(), failure);
        EXPECT_EQ(device.Value("Value"), stored ? "byte 7" : "<missing>");
        if (failure != kErrorResult) {
            EXPECT_EQ(device.Text("Result"), std::to_string(std::stoi(result, nullptr, 16)));
            EXPECT_THAT(device.fake.Statuses(), ElementsAre(stored ? Status::Accepted : Status::PassedOver));
        }
    }

    Device device(Query());
    device.fake.QueueReply(Answer("F001"));
    EXPECT_THAT(test::FailureText([&] { device.Run("Request", "List"); }),
                testing::HasSubstr("ZRPC(01-0002 Q)"));
}

TEST(ZRPC, TakesNothingFromDatagramsThatAreNotItsReply)
{
    Device device(Query());
    device.Set("Result", CZRVariant(0));
    ZRBytes wrongMagic = Answer();
    wrongMagic[4] = 'X';
    device.fake.QueueReply(wrongMagic);
    for (const char* pHex : {"71 01 00 0002 0000 00", "51 01 00 0002 0000 0001 07",
                             "71 02 00 0002 0000 0001 07", "71 01 00 0003 0000 0001 07"})
        device.fake.QueueReply(ZRPCDatagram(pHex));
    device.fake.QueueReply({});
    device.fake.QueueStrangerReply(Answer());

    EXPECT_EQ(device.Call(), kTimeout);
    EXPECT_EQ(device.fake.Statuses(), std::vector(7, Status::Unrelated));
    EXPECT_EQ(device.Value("Value"), "<missing>");
    EXPECT_EQ(device.Value("Result"), "empty");
}

TEST(ZRPC, GivesUpWhileStrayDatagramsKeepComing)
{
    Device device(Query());
    device.params.GetParam("timeout", true)->SetLong(0);
    device.fake.QueueReply({});
    device.fake.QueueReply(Answer());
    EXPECT_EQ(device.Call(), kTimeout);
}

TEST(ZRPC, AcceptsOnlyTheDeviceItMeant)
{
    const std::string mine = "0011223344AA";
    const std::string other = "0011223344BB";
    const struct
    {
        std::string letter, known, answering;
        bool accepted;
    } cases[] = {
        {"Q", "", other, true},   {"Q", mine, mine, true},  {"Q", mine, other, false},
        {"Q", mine, "00", false}, {"S", other, mine, true}, {"S", other, other, false},
    };
    for (const auto& [letter, known, answering, accepted] : cases) {
        SCOPED_TRACE(letter + " to " + known + " from " + answering);
        Device device(Function("0003", letter));
        device.SetBytes("MAC", known);
        device.Set("Wanted", CZRVariant(CZRString(mine)));
        device.fake.QueueReply(
            ZRPCDatagram((letter == "Q" ? "71" : "73") + ("01 00 0003 0000 0007 07" + answering)));
        EXPECT_EQ(device.Call(), accepted ? "" : kTimeout);
        EXPECT_EQ(device.Value("Result"), accepted ? "ushort 0" : "empty");
    }
}

TEST(ZRPC, RetriesAndThenGoesOnOnlyIfTheFunctionAllowsIt)
{
    Device device(Query("onTimeout='false'") + Query() + Query());
    device.api.SetConst("retry", "5");
    device.params.GetParam("ZRMDZRPC.retry", true)->SetLong(3);
    device.params.GetParam("timeout", true)->SetULong(0xFFFFFFFF);
    EXPECT_EQ(device.Call(), kTimeout);
    EXPECT_EQ(device.Requests().size(), 6U);
    EXPECT_EQ(device.fake.Reads().back().params.at("timeout"), "2147483647");
    EXPECT_EQ(device.fake.Reads().back().params.at("retry"), "1");

    EXPECT_EQ(device.Call("Send"), "");
    EXPECT_EQ(device.Requests().size(), 9U);
    EXPECT_EQ(device.fake.Reads().size(), 6U);
    EXPECT_EQ(device.Call("Recv"), kTimeout);
}

TEST(ZRPC, SkipsFunctionsThatHaveNothingToSayToTheDevice)
{
    const std::pair<std::string, bool> cases[] = {
        {Function("0002", "S"), false},
        {Function("0002", "S", "forceSetup='true'"), true},
        {Function("0002", "I", "forceSetup='true'"), false},
        {Function("0002", "P"), true},
        {Function("0004", "Q"), false},
        {Function("0005", "Q"), false},
        {Query("condition='Never'"), false},
    };
    for (const auto& [function, sent] : cases) {
        Device device(function);
        device.Set("Version", CZRVariant(int32_t{'4'}));
        device.Set("Value", CZRVariant(1));
        device.Target().ResetModify();
        EXPECT_EQ(device.Call("Send"), "") << function;
        EXPECT_EQ(device.Requests().size(), sent ? 1U : 0U) << function;
    }
}

TEST(ZRPC, RunsTheNamedListAndReportsItsProgress)
{
    Device device(Query() + Function("0004", "Q"));
    EXPECT_EQ(device.Call("Request", "Unknown"), "");
    EXPECT_EQ(device.api.GetPacketCount("Send", "List"), 2U);

    device.api.SetConst("packetListSuffix", "st");
    const ZRInstancePtr instance = device.Start("Send", "Li");
    std::vector<std::string> events;
    for (const test::Report& report : device.PendingReports())
        events.push_back(std::string(report.info.GetEventCode()) +
                         std::to_string(report.info.GetProgressValue()));
    EXPECT_THAT(events, ElementsAre("EVENT_START_PACKETLIST2", "EVENT_DONE_ONE_PACKET1",
                                    "EVENT_DONE_ONE_PACKET2", "EVENT_END_PACKETLIST2"));
}

TEST(ZRPC, SendsToEachSubnetAndHearsAnyAddress)
{
    Device device(Query());
    device.api.SetConst("useSubnet", "true");
    device.params.GetParam("toAddress", true)->SetString("");
    EXPECT_EQ(device.Call("Send"), "");

    device.api.GetSubnetInfoList().Replace({{"10.1.0.0", "255.255.0.0"}, {"10.2.3.0", "255.255.255.0"}});
    device.fake.QueueStrangerReply(Answer());
    EXPECT_EQ(device.Call(), "");
    const auto writes = device.fake.Writes();
    ASSERT_EQ(writes.size(), 3U);
    EXPECT_FALSE(writes[0].params.contains("toAddress"));
    EXPECT_EQ(writes[1].params.at("toAddress"), "10.1.255.255");
    EXPECT_EQ(writes[2].params.at("toAddress"), "10.2.3.255");
}

TEST(ZRPC, ReadsADirectDataListAnewForEachCallOnAnyThread)
{
    constexpr int kThreads = 4;
    constexpr int kCalls = 10;
    Device device("");
    CZRXmlDocument& document = *device.api.GetDefineNode("ZRPC");
    const auto define = [&](const std::string& functions) {
        const CZRThreadLock lock(device.api.GetDocumentsLock());
        document.LoadText("<ZRPC><Lists><PacketList name='GetDirectData7'>" + functions +
                          "</PacketList></Lists></ZRPC>");
    };
    EXPECT_EQ(device.Call("Send", "GetDirectData7"), "");

    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([&] {
            for (int call = 0; call < kCalls; ++call) {
                define(Query() + Query());
                device.Controller().ExecFunction(nullptr, "Send", {.packetListName = "GetDirectData7"});
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    define(Query());
    EXPECT_EQ(device.Call("Send", "GetDirectData7"), "");
    EXPECT_EQ(device.Requests().size(), size_t{2 * kThreads * kCalls + 1});
}

// The enciphered forms are those of the lab's simulator.
TEST(ZRPC, EnciphersAsTheTargetSays)
{
    const std::string odd = "010203";
    const std::string scrambled = "759D7199";
    const std::string tail = "0405060708090A0B0C0D0E0F1011";
    const struct
    {
        const char* pName;
        int32_t number, mode, type;
        std::string data, wire;
        std::string deviceType = "01", format{}, key{};
    } cases[] = {
        {"mode and type 1", 0, 1, 1, odd, scrambled},
        {"another mode", 0x7F, 0, 1, odd + tail, odd + tail},
        {"identity", 0, 1, 1, odd, odd, "00"},
        {"forced", 0, 0, 2, odd, scrambled, "00", "forceEncrypts='true'"},
        {"forced without a type", 0, 1, 0, odd, odd, "01", "forceEncrypts='true'"},
        {"ARC4", 0x80, 1, 1, odd + tail, "BD5364" + tail},
        {"ARC4 with a key", 0xFE, 0, 0, odd + tail, "F37114" + tail, "01", "", "other"},
        {"ARC4 of 14 bytes", 0x80, 0, 0, tail, tail},
        {"ARC4 of 3 bytes", 0x80, 0, 0, odd, odd},
        {"number 255", 0xFF, 1, 1, odd, scrambled},
    };
    for (const auto& [pName, number, mode, type, data, wire, deviceType, format, key] : cases) {
        SCOPED_TRACE(pName);
        const std::string code = "deviceType='" + deviceType + "' function='0000' ";
        const auto field = [&](const std::string& path) {
            return "<Field name='F' type='ByteArray' size='" + std::to_string(data.size() / 2) +
                   "' propertyPath='" + path + "'/>";
        };
        Device device("<Function " + code + "packetType='Q' deviceNumber='00' sendUnencryption='true'/>",
                      "<PacketFormat " + code + format + "><SendDataFormat>" + field("Out") +
                          "</SendDataFormat><RecvDataFormat>" + field("In") +
                          "</RecvDataFormat></PacketFormat>");
        if (!key.empty())
            device.api.SetConst("encryptionKey", key, "ZRMDZRPC");
        device.Set("MAC", CZRVariant("00-11-22-AA-BB-CC"));
        device.Set("Number", CZRVariant(number));
        device.Set("Mode", CZRVariant(mode));
        device.Set("Type", CZRVariant(type));
        device.SetBytes("Out", data);

        const std::string header =
            deviceType + "000000000000" + ToHex(ZRBytes{static_cast<uint8_t>(data.size() / 2)});
        device.fake.QueueReply(ZRPCDatagram("71" + header + wire));
        EXPECT_EQ(device.Call(), "");
        EXPECT_EQ(device.Requests().front(), "51" + header + data);
        EXPECT_EQ(device.Requests().back(), "51" + header + wire);
        EXPECT_EQ(device.Value("In"), "bytes " + data);
    }
}

// A mode and a type that are not known here name a cipher that the library cannot undo.
TEST(ZRPC, CannotReadAReplyInACipherItDoesNotKnow)
{
    const std::string data = "010203";
    const struct
    {
        const char* pName;
        int32_t mode, type;
        std::string deviceType, failure, stored;
    } cases[] = {
        {"another type", 1, 2, "01", "EZRInvalidParamException", "<missing>"},
        {"another mode", 2, 1, "01", "EZRInvalidParamException", "<missing>"},
        {"no mode", 0, 2, "01", "", "bytes " + data},
        {"no type", 2, 0, "01", "", "bytes " + data},
        {"identity", 1, 2, "00", "", "bytes " + data},
    };
    for (const auto& [pName, mode, type, deviceType, failure, stored] : cases) {
        SCOPED_TRACE(pName);
        const std::string code = "deviceType='" + deviceType + "' function='0000' ";
        const auto field = [](const std::string& path) {
            return "<Field name='F' type='ByteArray' size='3' propertyPath='" + path + "'/>";
        };
        Device device("<Function " + code + "packetType='Q' deviceNumber='00'/>",
                      "<PacketFormat " + code + "><SendDataFormat>" + field("Out") +
                          "</SendDataFormat><RecvDataFormat>" + field("In") +
                          "</RecvDataFormat></PacketFormat>");
        device.Set("Mode", CZRVariant(mode));
        device.Set("Type", CZRVariant(type));
        device.SetBytes("Out", data);

        const std::string header = deviceType + "00000000000003";
        device.fake.QueueReply(ZRPCDatagram("71" + header + data));
        EXPECT_EQ(device.Call(), failure);
        EXPECT_EQ(device.Requests().back(), "51" + header + data);
        EXPECT_EQ(device.Value("In"), stored);
    }
}

} // namespace
} // namespace zrcm
