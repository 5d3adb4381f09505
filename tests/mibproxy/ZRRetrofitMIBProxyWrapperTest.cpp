#include "mibproxy/ZRRetrofitMIBProxyWrapper.h"

#include "foundation/stream/ZRFileStream.h"
#include "foundation/system/ZRFileUtility.h"
#include "mibproxy/Emulation.h"
#include "support/Framework.h"

#include <thread>

namespace zrcm {
namespace {

using namespace test;
using namespace std::string_view_literals;

constexpr auto kDeviceId = "MFG:Example;MDL:Model 1;CMD:PCL;";

// A printer's properties. Each Emulate has a new wrapper, as each response has.
class Printer
{
public:
    Printer()
    {
        m_framework.Load({"<ModuleMapping/>"});
        SetBytes("Local.qbGetDeviceID.DeviceID", kDeviceId);
    }

    CZRProperty& Root() { return m_framework.Target().GetProperties(); }
    CZRProperty& operator[](std::string_view path) { return *Root().GetProperty(path, true); }
    void SetBytes(std::string_view path, std::string_view bytes)
    {
        (*this)[path].SetBinary(ZRAsBytes(bytes));
    }
    std::string Text(std::string_view path) { return m_framework.Text(path); }

    bool Emulate(bool network, uint32_t level = 2)
    {
        CZRRetrofitMIBProxyWrapper wrapper;
        wrapper.Initialize();
        wrapper.SetInterfaceType(3);
        wrapper.SetInterfaceLevel(level);
        return wrapper.SetPrintStatusToProperty(Root(), network);
    }

    bool EmulateLocal(std::string_view reply, uint32_t level = 2)
    {
        SetBytes("Local.qbGetStatus.StatusData", reply);
        return Emulate(false, level);
    }

private:
    Framework m_framework;
};

TEST(MIBProxyWrapper, WritesAPagePrinterAsAnAgentWouldShowIt)
{
    Printer printer;
    ASSERT_TRUE(printer.EmulateLocal(
        PageReply(0x61, 4008, {{4, 0}, {5, 16}, {10, 40}, {14, 5}, {20, 50}, {21, 10}})));

    const std::pair<const char*, const char*> values[] = {
        {"MIB.prtDeviceID", kDeviceId},
        {"MIB.prtPrinterName", "Model 1"},
        {"MIB.hrStorage.RAMSize", "16777216"},
        {"MIB.hrStorage.1.Type", "1.3.6.1.2.1.25.2.1.2"},
        {"MIB.hrDeviceType.1.Field", "1.3.6.1.2.1.25.3.1.5"},
        {"MIB.hrDevice.1.Descr", "Example Model 1"},
        {"MIB.hrDevice.1.Status", "5"},
        {"MIB.prtInput.1.CurrentLevel", "50"},
        {"MIB.prtOutput.2.StackingOrder", "4"},
        {"MIB.prtAlert.1.Code", "8"},
        {"MIB.prtMarker.1.LifeCount", "4294967295"},
        {"MIB.prtMarkerColorant.1.Value", "black"},
        {"MIB.prtMediaPath.3.Description", "Duplex Short Edge Binding"},
        {"MIB.prtInterpreter.2.LangFamily", "3"},
        {"MIB.prtMarkerSupplies.2.SuppliesClass", "4"},
        {"MIB.prtMarkerColorName", "<missing>"},
    };
    for (const auto& [path, value] : values)
        EXPECT_EQ(printer.Text(path), value) << path;
    EXPECT_EQ(ZRAsText(printer["MIB.hrPrinterDetectedErrorState"].GetBinary()), "\x06\0"sv);
    EXPECT_EQ(printer["MIB.prtInput.1.VenderName"].GetType(), ZRVariantType::String);
}

TEST(MIBProxyWrapper, EmptiesWhatTheNextReplyNoLongerSays)
{
    Printer printer;
    printer.EmulateLocal(PageReply(0x01, 4008, {{31, 50}}));
    printer.EmulateLocal("garbled");
    EXPECT_EQ(printer.Text("MIB.prtAlert.1.Desc"), "Paper Jam");
    EXPECT_EQ(printer.Text("MIB.hrPrinterStatus"), "2");

    printer.EmulateLocal(PageReply(0x40, 1500));
    for (const auto gone : {"MIB.prtAlert", "MIB.prtInput.2", "MIB.hrStorage"})
        EXPECT_TRUE(printer[gone].IsEmpty()) << gone;
    EXPECT_EQ(printer.Text("MIB.prtInput.1.Name"), "MP Tray");
}

TEST(MIBProxyWrapper, WritesAColumnDownToItsLastValue)
{
    Printer printer;
    printer.EmulateLocal(BinaryReply({{15, 3, 1, 9, 1, 3, 1, 1, 4, 9, 1}, {16, 1, 1, 0}}));
    EXPECT_EQ(printer.Text("MIB.prtMarkerColorRgb.1.Field"), "0");
    EXPECT_EQ(printer.Text("MIB.prtMarkerColorRgb.2.Field"), "65535");
    EXPECT_EQ(printer.Text("MIB.prtMarkerColorRgb.3"), "<missing>");
}

TEST(MIBProxyWrapper, WritesNothingUnlessItHasAllItNeeds)
{
    const std::string reply = PageReply(0x01, 1500);
    Printer printer;
    EXPECT_FALSE(printer.Emulate(false));
    printer["Local.qbGetStatus.StatusData"].SetString(reply);
    EXPECT_FALSE(printer.Emulate(false));
    EXPECT_TRUE(printer.EmulateLocal(reply, 1));
    EXPECT_FALSE(CZRRetrofitMIBProxyWrapper().SetPrintStatusToProperty(printer.Root(), false));

    printer.SetBytes("MIB.prtStatus", reply);
    printer["MIB.hrDeviceIndex.1.Field"].SetLong(0);
    EXPECT_FALSE(printer.Emulate(true));
    EXPECT_EQ(printer.Text("MIB.prtInput"), "<missing>");

    // Only device 1 has rows in the device tables.
    printer["MIB.hrDeviceIndex.2.Field"].SetLong(3);
    EXPECT_TRUE(printer.Emulate(true));
    EXPECT_EQ(printer.Text("MIB.prtInput.1.Name"), "MP Tray");
    EXPECT_EQ(printer.Text("MIB.hrDevice"), "<missing>");
}

TEST(MIBProxyWrapper, PutsPaperCodesWhereTheMappingFileSays)
{
    const auto emulateWith = [](Printer& printer, std::string_view mapping) {
        CZRFileStream file(
            CZRFileUtility::CombinePath(CZRFileUtility::GetModuleDirectory(), "ZRCMMIBProxy.xml"));
        file.Open(ZR_OPEN_WRITE);
        file.WriteText(mapping);
        file.Close();
        EXPECT_TRUE(printer.EmulateLocal(PageReply(0x61, 1500, {{22, 7}, {23, 9}})));
        file.Clear();
    };
    const std::string entries = R"(<Any>
        <Data name="PaperSize" table="true" type="integer" propertyPath="Old"/>
        <Data name="PaperSize" table="1" type="integer" propertyPath="Paper"/>
        <Data name="PaperSize" table="true" type="float" propertyPath="Old"/>
        <Data name="PaperType" type="integer" propertyPath="Paper"/>)";

    Printer printer;
    emulateWith(printer, entries);
    EXPECT_EQ(printer.Text("Paper"), "<missing>");
    emulateWith(printer, entries + "</Any>");
    EXPECT_EQ(printer.Text("Paper.1.PaperSize"), "7");
    EXPECT_EQ(printer.Text("Paper.1.PaperType"), "<missing>");
    EXPECT_EQ(printer.Text("Old"), "<missing>");
}

TEST(MIBProxyWrapper, KeepsPrintersThatAreReadAtOnceApart)
{
    const auto read = [](const std::string& cartridge) {
        Printer printer;
        for (int pass = 0; pass < 20; ++pass) {
            printer.EmulateLocal(TextReply("IQ:1020;IG:010800;INK:" + cartridge + "101,F102;"));
            EXPECT_EQ(printer.Text("MIB.prtMarkerSupplies.1.SuppliesDescription"),
                      "Extra 0" + cartridge + " Ink Cartridge");
        }
    };
    const std::jthread other(read, "A");
    read("B");
}

} // namespace
} // namespace zrcm
