#include "foundation/stream/ZRStream.h"
#include "modules/transport/Hex.h"
#include "modules/transport/qbapi/QBAPIFixture.h"
#include "platform/Spooler.h"

#include <future>
#include <thread>

namespace zrcm {
namespace {

using namespace test;
using testing::EndsWith;
using testing::HasSubstr;

// The spooler's answers are made up: two printers, whose driver names `libraryName`.
class QBAPI : public QBAPIFixture
{
protected:
    QBAPI()
    {
        platform::SpoolerQueries& spooler = platform::GetSpoolerQueries();
        spooler.getPrinterData = [this](auto /*printer*/, std::string_view key, std::string_view value) {
            return key == "PrinterDriverData" && value == "QBAPIB6Name" ? libraryName : std::nullopt;
        };
        spooler.enumLocalPrinters = [] {
            return std::vector<platform::LocalPrinter>{{"Desk", "USB001", "Driver"},
                                                       {"Hall", "USB002", "Driver"}};
        };
        spooler.enumPrinterDrivers = [this] {
            return std::vector<platform::PrinterDriver>{{"Driver", driver.Folder() + "\\driver.dll"}};
        };
    }
    ~QBAPI() override { platform::GetSpoolerQueries() = m_realSpooler; }

    IZRStream& Open(std::string_view command)
    {
        instance = nullptr;
        instance = framework.Controller().CreateModuleInstance(&framework.Target(), "Stream");
        instance->GetParams().SetMethodName(command);
        instance->GetSendStream().Open(ZR_OPEN_WRITE);
        return instance->GetRecvStream();
    }

    // The command's reply record.
    std::string Run(std::string_view command, std::string_view data = "ab")
    {
        IZRStream& stream = Open(command);
        stream.WriteText(data);
        ZRBytes record(stream.Read({}));
        stream.Read(record);
        stream.Close();
        return Hex(record);
    }

    std::optional<std::string> libraryName = driver.FileName();
    ZRInstancePtr instance;

private:
    const platform::SpoolerQueries m_realSpooler = platform::GetSpoolerQueries();
};

TEST_F(QBAPI, PutsEveryOutcomeIntoTheRecordAndClosesWhatItOpened)
{
    const struct
    {
        const char* command;
        const char* setting;
        std::string value;
        const char* record;
    } kCases[] = {
        {"QBGetDeviceID", "deviceId", "ID", "00 00 00 00 00 02 49 44"},
        {"QBGetDeviceID", "deviceId", "", "00 00 00 00 00 00"},
        {"QBGetDeviceID", "deviceId", std::string(65536, 'x'), "FF FF FF FC"},
        {"QBGetDeviceID", "QBGetDeviceID.neededSize", "0xFFFFFFFF", "FF FF FF FC"},
        {"QBGetDeviceID", "QBGetDeviceID.sizeResult", "-7", "FF FF FF F9"},
        {"QBGetDeviceID", "QBGetDeviceID.result", "1", "00 00 00 01"},
        {"QBGetStatus", "QBGetStatus.result", "3", "00 00 00 03 00 02 4F 4B"},
        {"QBGetStatus", "QBGetStatus.result", "-7", "FF FF FF F9"},
        {"QBGetStatus", "QBGetStatus.size", "1", "00 00 00 00 00 01 4F"},
        {"QBGetStatus", "QBGetStatus.size", "9999", "00 00 00 00 00 02 4F 4B"},
        {"QBGetStatus", "QBOpenChannel.result", "-2", "FF FF FF FE"},
        {"QBGetStatus", "channels", "", "FF FF FF FF"},
        {"QBGetStatus", "channels", "0x10010002:3", "FF FF FF FF"},
        {"QBGetStatus", "QBGetAvailableChannel.sizeResult", "0", "FF FF FF FF"},
        {"QBGetStatus", "QBGetAvailableChannel.result", "-7", "FF FF FF F9"},
        {"QBGetAvailableChannel", "channels", "", ""},
        {"QBGetAvailableChannel", "QBGetAvailableChannel.result", "-7", "FF FF FF F9"},
        {"QBGetAvailableChannel", "QBGetAvailableChannel.neededSize", "1",
         "00 00 00 01 10 01 00 02 00 00 00 04 00 00 00 00"},
        {"QBSendRecv", "response", "xyz", "00 00 00 00 00 00 00 02 00 00 00 03 00 03 78 79 7A"},
        {"QBSendRecv", "QBSend.result", "0", "FF FF FF FF"},
        {"QBSendRecv", "QBSend.result", "-7", "FF FF FF F9"},
        {"QBSendRecv", "QBReceive.sizeResult", "-7", "FF FF FF F9"},
        {"QBSend", "channels", "0x1", "00 00 00 02"},
        {"QBSend", "channels", "0x1:0 0x2:0", "FF FF FF FF"},
        {"QBRecvSync", "response", "z", "00 00 00 01 00 01 7A"},
        {"QBRecvSync", "response", "", "FF FF FF F6"},
        {"QBRecvAsync", "response", "z", ""},
        {"QBRecvCancel", "response", "z", ""},
    };
    for (const auto& [command, setting, value, record] : kCases) {
        SCOPED_TRACE(std::string(command) + " with " + setting + " " + value.substr(0, 20));
        const DeviceAccess fresh;
        fresh.Set("", "status", "OK");
        fresh.Set("Desk", setting, value);
        EXPECT_EQ(Run(command), record);

        const std::string calls = fresh.Get("", "calls");
        const bool opened =
            calls.find("QBOpenChannel") != calls.npos && !std::string_view(setting).starts_with("QBOpen");
        EXPECT_EQ(calls.ends_with("QBCloseChannel\nQBRelease\n"), opened) << calls;
    }
}

TEST_F(QBAPI, TakesTheFirstUsableChannelThatTheMaskAllows)
{
    driver.Set("", "channels", "0x10010004:3 0x99 0x10010003 0x10000007 0x10000005 0x10010002 0x10010004:5");
    const std::pair<uint16_t, std::string> kCases[] = {
        {0, "0x99"},
        {0x0100, "0x10010002"},
        {0x0300, "0x10010003"},
        {0x0400, "0x10000007"},
        {0x0800, "0x10010004"},
    };
    for (const auto& [mask, channel] : kCases) {
        driver.Set("", "calls", "");
        framework.Target().SetUseProtocol(mask);
        Run("QBSend");
        EXPECT_THAT(driver.Get("", "calls"), HasSubstr("QBOpenChannel " + channel + "\n"));
    }
    framework.Target().SetUseProtocol(0x00FF);
    EXPECT_EQ(Run("QBSend"), "FF FF FF FF");
}

TEST_F(QBAPI, SendsInPiecesAndWaitsAtLeastTenSeconds)
{
    framework.Target().SetPortType(0x42);
    for (const auto& [constant, timeout] :
         {std::pair<std::string, std::string>("3000", "10000"), {"20000", "20000"}}) {
        driver.Set("", "calls", "");
        framework.Controller().SetConst("timeout", constant, "ZRMDQBAPI");
        Run("QBSendRecv", std::string(5000, 'x'));
        const std::string receive = "QBReceive " + timeout + "\n";
        EXPECT_EQ(
            driver.Get("", "calls"),
            "QBInitialize\nQBGetAvailableChannel 0x42\nQBGetAvailableChannel 0x42\nQBOpenChannel 0x10010002\n"
            "QBSend 2048\nQBSend 2048\nQBSend 904\n" +
                receive + receive + "QBCloseChannel\nQBRelease\n");
    }
    EXPECT_EQ(Run("QBSendRecv", ""), "FF FF FF FC");
}

TEST_F(QBAPI, KeepsTheRecordUntilItFitsOrIsReplaced)
{
    IZRStream& stream = Open("QBSend");
    stream.WriteText("abc");
    stream.WriteText("");
    ZRBytes buffer(4, 0xEE);
    EXPECT_EQ(stream.Read(std::span(buffer).first(3)), 4U);
    EXPECT_EQ(Hex(buffer), "EE EE EE EE");
    EXPECT_EQ(stream.Read(buffer), 4U);
    EXPECT_EQ(Hex(buffer), "00 00 00 03");
}

TEST_F(QBAPI, RefusesUnknownCommandsAndUseAfterAStop)
{
    IZRStream& stream = Open("qbsend");
    EXPECT_EQ(FailureText([&] { stream.Write({}); }), "EZRUnsupportedException: Method Name=CZRQBAPI");
    EXPECT_THAT(FailureText([&] { instance->CallMethod(); }), HasSubstr("void CZRQBAPI::CallMethod("));

    instance->Stop();
    EXPECT_THAT(driver.Get("", "calls"), EndsWith("QBRelease\n"));
    const std::string notOpen = "EZROpenException: File path=CZRQBAPI: System ErrorCode=0";
    EXPECT_EQ(FailureText([&] { stream.Write({}); }), notOpen);
    EXPECT_EQ(FailureText([&] { stream.Read({}); }), notOpen);
}

TEST_F(QBAPI, OpensOnlyAWorkingLibraryInTheDriversOwnFolder)
{
    const std::string file = driver.FileName();
    const std::string folder = driver.Folder();
    const std::string roundabout = ".." + folder.substr(folder.rfind('\\')) + "\\" + file;
    const std::optional<std::string> kNames[] = {std::nullopt, "",          "absent.dll",
                                                 roundabout,   "./" + file, folder + "\\" + file};
    for (const auto& name : kNames) {
        libraryName = name;
        EXPECT_EQ(FailureText([&] { Open("QBSend"); }), kNoLibrary) << name.value_or("none");
    }
    EXPECT_EQ(driver.Get("", "calls"), "");

    libraryName = file;
    driver.Set("", "QBInitialize.result", "1");
    EXPECT_EQ(FailureText([&] { Open("QBSend"); }), kNoLibrary);
    EXPECT_FALSE(instance->GetSendStream().IsOpen());
}

TEST_F(QBAPI, ServesTheBuiltInCommands)
{
    driver.Set("Desk", "channels", "0x10010002:4:7 0x10010003:0");
    driver.Set("Desk", "QBGetStatus.result", "5");
    for (const char* pList : {"ExecGetDeviceID", "ExecGetStatus", "ExecGetAvailableChannel"})
        framework.Run("Local", pList);

    EXPECT_EQ(Data(framework.Target(), "Local.qbGetDeviceID.DeviceID"), driver.Get("", "deviceId"));
    EXPECT_EQ(Data(framework.Target(), "Local.qbGetStatus.StatusData"), driver.Get("", "status"));
    const std::pair<std::string, std::string> kValues[] = {
        {"qbGetDeviceID.Result", "0"},
        {"qbGetStatus.Result", "5"},
        {"qbGetAvailableChannel.Result.1", "2"},
        {"qbGetAvailableChannel.CardInfo.1", "7"},
        {"qbGetAvailableChannel.Channel.2", std::to_string(0x10010003)},
        {"qbGetAvailableChannel.Mode.2", "0"},
        {"qbGetAvailableChannel.Channel.3", "<missing>"},
    };
    for (const auto& [path, value] : kValues)
        EXPECT_EQ(framework.Text("Local." + path), value) << path;

    driver.Set("Desk", "QBGetAvailableChannel.result", "-7");
    for (const std::string command : {"GetStatus", "GetAvailableChannel", "SendRecv"}) {
        framework.Run("Local", "Exec" + command);
        EXPECT_EQ(framework.Text("Local.qb" + command + ".Result"), "-7") << command;
    }
}

TEST_F(QBAPI, TwoQueuesWorkAtOnce)
{
    const auto exchange = [&](const std::string& printer) {
        const ZRTargetPtr target = framework.api.CreateTarget();
        target->SetPrinterName(printer);
        for (int round = 0; round < 50; ++round) {
            const std::string data = std::to_string(round) + std::string(5000, printer[0]);
            ZRWriteProperty(target.get(), "Local.qbSendRecv.SendData", CZRVariant(data));
            target->ExecFunction("Local", {.packetListName = "ExecSendRecv"});
            ASSERT_EQ(ZRReadProperty(target.get(), "Local.qbSendRecv.Result").GetInt(), 0);
            ASSERT_EQ(Data(*target, "Local.qbSendRecv.RecvData"), data);
            ASSERT_EQ(driver.Get(printer, "lastData"), data);
        }
    };
    auto hall = std::async(std::launch::async, exchange, "Hall");
    exchange("Desk");
    hall.get();
}

TEST_F(QBAPI, AStopWaitsForTheRunningCommand)
{
    driver.Set("", "hold", "true");
    IZRStream& stream = Open("QBSendRecv");
    auto written = std::async(std::launch::async, [&] { stream.WriteText("x"); });
    while (!driver.Get("", "calls").ends_with("QBReceive 10000\n"))
        std::this_thread::yield();

    auto stopped = std::async(std::launch::async, [&] { instance->Stop(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    driver.Set("", "hold", "");
    written.get();
    stopped.get();
    EXPECT_THAT(driver.Get("", "calls"), EndsWith("QBCloseChannel\nQBRelease\n"));
}

} // namespace
} // namespace zrcm
