#include "api/request/Translation.h"
#include "framework/model/ZRTarget.h"
#include "modules/webservice/mime/ZRMIMEUtility.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using namespace test;

class Capability : public testing::Test, public Translation
{
protected:
    std::string Build(bool extendInfo) { return translator->BuildCapabilityXml(*origin.device, extendInfo); }
    bool Shows(std::string_view element) { return Build(true).find(element) != std::string::npos; }
};

TEST_F(Capability, ListsWhatIsKnownOfANetworkPrinter)
{
    const ZRDevicePtr overIPv4 = origin.device;
    Open(ZRRoute::IP, kProtocolSLP, "2001:db8::1");
    origin.device->Merge(*overIPv4);
    SetBytes("MIB.prtDeviceID", "MFG:A&B;");
    SetBytes("MIB.prtPrinterName", "Laser");
    SetBytes("MIB.sysLocation", "Lobby");
    EXPECT_EQ(Build(false), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                            "<Capability>\r\n"
                            "\t<SupportProtocol>ZRPC;SNMP;SLP</SupportProtocol>\r\n"
                            "\t<IPV4_Address>192.0.2.1</IPV4_Address>\r\n"
                            "\t<IPV6_AddressList>\r\n"
                            "\t\t<IPAddress>2001:db8::1</IPAddress>\r\n"
                            "\t</IPV6_AddressList>\r\n"
                            "\t<MAC_Address/>\r\n"
                            "\t<Device_ID>MFG:A&amp;B;</Device_ID>\r\n"
                            "\t<Device_Name>Laser</Device_Name>\r\n"
                            "</Capability>\r\n");
}

TEST_F(Capability, NamesACablePrinterByItsQueue)
{
    Open(ZRRoute::Local, kProtocolWSCP | kProtocolQRL);
    Target().SetPrinterName("Desk");
    SetBytes("Local.qbGetDeviceID.DeviceID", "MFG:C;");
    for (const char* pElement : {">QRL;WSC/P<", "<IPV6_AddressList/>", ">MFG:C;<", ">Desk<"})
        EXPECT_TRUE(Shows(pElement)) << pElement;
}

// As a response shows it: blanks and control characters stay, and only the tabs and line feeds at either
// end go, so that a name of one blank is one blank in both.
TEST_F(Capability, ShowsTheNameAsAResponseDoes)
{
    const struct
    {
        const char* pName;
        const char* pShown;
    } cases[] = {
        {" ", "<Device_Name> </Device_Name>"},
        {" Laser\r", "<Device_Name> Laser\r</Device_Name>"},
        {"\tLaser \n", "<Device_Name>Laser </Device_Name>"},
        {"\t", "<Device_Name/>"},
    };
    for (const auto& [pName, pShown] : cases) {
        SetBytes("MIB.prtPrinterName", pName);
        EXPECT_TRUE(Shows(pShown)) << pShown;
    }
}

TEST_F(Capability, NeedsBothEdgesInUnbrokenRowsForDuplex)
{
    SetBytes("MIB.prtMediaPathDescription.1.Field", "Duplex Long Edge Binding");
    SetBytes("MIB.prtMediaPathDescription.3.Field", "Duplex Short Edge Binding");
    EXPECT_TRUE(Shows("<Duplex>Disable</Duplex>"));
    SetBytes("MIB.prtMediaPathDescription.2.Field", "Simplex");
    EXPECT_TRUE(Shows("<Duplex>Enable</Duplex>"));
}

TEST_F(Capability, CarriesTheLocationsBytesAsAPart)
{
    SetBytes("MIB.sysLocation", "");
    EXPECT_TRUE(Build(true).ends_with("<Location/>\r\n</Capability>\r\n"));

    SetBytes("MIB.sysLocation", "\x8A\x4B");
    const std::string text = Build(true);
    const CZRMIMEUtility::Halves halves = CZRMIMEUtility::SplitData(text);
    EXPECT_TRUE(halves.xml.ends_with("<Location>Location</Location>\r\n</Capability>\r\n"));
    CZRMIMEUtility parts;
    ASSERT_TRUE(parts.Decode(halves.document));
    const std::shared_ptr<const ZRBytes> pLocation = parts.GetData("Location");
    ASSERT_TRUE(pLocation);
    EXPECT_EQ(*pLocation, (ZRBytes{0x8A, 0x4B}));
}

} // namespace
} // namespace zrcm
