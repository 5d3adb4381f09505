#include "api/common/ZRCallerDocument.h"
#include "api/device/ZRHandleSettings.h"
#include "api/probe/ZRProbeSettings.h"
#include "framework/model/ZRSubnetInfo.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using Settings = CZRVirtualHandleSettingData;

constexpr Settings kNetworkDevice{ZRRoute::IP,    kProtocolSNMP | kProtocolZRPC, kIPv4, 5000, 2, 700,
                                  kTtlOverRouters};
constexpr Settings kLocalDevice{.route = ZRRoute::Local, .useProtocol = kProtocolQRL | kProtocolWSCP};

std::optional<Settings> Apply(const std::string& text, const Settings& device)
{
    CZRCallerDocument document;
    EXPECT_TRUE(document.Load(text)) << text;
    return ReadHandleSettings(document, device, device.useProtocol);
}

TEST(HandleSettings, WritesADocumentThatReadsBack)
{
    EXPECT_EQ(WriteHandleSettings(kNetworkDevice), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                                   "<DeviceHandleSetting>\r\n"
                                                   "\t<Route>IP</Route>\r\n"
                                                   "\t<UseProtocol>SNMP;ZRPC</UseProtocol>\r\n"
                                                   "\t<IPVer>IPv4</IPVer>\r\n"
                                                   "\t<TimeOut>5000</TimeOut>\r\n"
                                                   "\t<Retry>2</Retry>\r\n"
                                                   "\t<RetryInterval>700</RetryInterval>\r\n"
                                                   "\t<OverRouter>TRUE</OverRouter>\r\n"
                                                   "</DeviceHandleSetting>\r\n");
    const Settings changed{ZRRoute::Share, kProtocolZRPC, kIPv4 | kIPv6, 0, 0, 1, kTtlLocalSegment};
    EXPECT_THAT(WriteHandleSettings(changed), testing::HasSubstr(">IPv4:IPv6<"));
    EXPECT_EQ(Apply(WriteHandleSettings(changed), kNetworkDevice), changed);
    EXPECT_EQ(Apply(WriteHandleSettings(kLocalDevice), kLocalDevice), kLocalDevice);
}

TEST(HandleSettings, FallsBackOnTheDeviceForUnusableNumbersAndIgnoresForeignProtocols)
{
    EXPECT_EQ(Apply("<Any><Route>IP</Route><UseProtocol>SLP;ZRPC;;x;SNMP</UseProtocol><TimeOut>-5</TimeOut>"
                    "<Retry>-1</Retry><RetryInterval>0</RetryInterval><IPVer>UNKOWN_ELEMENT</IPVer></Any>",
                    kNetworkDevice),
              kNetworkDevice);
}

TEST(HandleSettings, RefusesWhatIsMissingOrImpossible)
{
    const std::string route = "<Route>IP</Route>";
    const std::string protocol = "<UseProtocol>SNMP</UseProtocol>";
    for (const std::string& elements : {
             route,
             protocol,
             "<Route>ip</Route>" + protocol,
             "<Route>LOCAL</Route>" + protocol,
             route + "<UseProtocol>SLP</UseProtocol>",
             route + "<UseProtocol>SNMP ZRPC</UseProtocol>",
             route + protocol + "<IPVer>ipv4</IPVer>",
             route + protocol + "<TimeOut/>",
             route + protocol + "<Retry>x</Retry>",
             route + protocol + "<OverRouter>true</OverRouter>",
         })
        EXPECT_EQ(Apply("<S>" + elements + "</S>", kNetworkDevice), std::nullopt) << elements;
}

class ProbeSettings : public testing::Test
{
protected:
    bool Read(const std::string& elements)
    {
        CZRCallerDocument document;
        EXPECT_TRUE(document.Load("<Probe>" + elements + "</Probe>")) << elements;
        settings.ResetProbeMode();
        return settings.Read(document, subnets);
    }

    ZRProbeSettings settings;
    CZRSubnetInfoList subnets;
};

TEST_F(ProbeSettings, NameTheFunctionByProtocolsVersionsAndSubnets)
{
    const std::tuple<const char*, bool, const char*> kCases[] = {
        {"", false, "ProbeZRPCSLP"},
        {R"(<Protocol p="SLP" ip="IPv4"/>)", true, "ProbeSLPSubnet"},
        {R"(<Protocol p="ZRPC,SLP" ip="IPv6"/>)", false, "ProbeSLPIPv6"},
        {R"(<Protocol p="SLP ZRPC" ip="IPv6;IPv4"/>)", true, "ProbeZRPCSLPSubnetIPv4IPv6"},
        {R"(<Protocol p="ZRPC"/>)", false, "Probe"},
    };
    for (const auto& [pProtocol, hasSubnets, pName] : kCases) {
        EXPECT_TRUE(Read(std::string(R"(<Mode Type="IP"/>)") + pProtocol));
        EXPECT_EQ(settings.MakeProbeFunctionName(hasSubnets), pName);
    }
}

TEST_F(ProbeSettings, UnusableNumbersGiveTheDefaults)
{
    const auto times = [&](const std::string& text) {
        EXPECT_TRUE(Read(R"(<Mode Type="IP"/><TimeOut>)" + text + "</TimeOut><Retry>" + text +
                         "</Retry><RetryInterval>" + text + "</RetryInterval>"));
        return std::vector{settings.timeOut, settings.retry, settings.retryInterval};
    };
    EXPECT_THAT(times("7"), testing::ElementsAre(7, 7, 7));
    EXPECT_THAT(times("0"), testing::ElementsAre(30000, 0, 10000));
    for (const char* pText : {"-1", "abc", ""})
        EXPECT_THAT(times(pText), testing::ElementsAre(30000, 3, 10000)) << pText;
}

TEST_F(ProbeSettings, SubnetsAndSomeSettingsOutlastARefusedDocument)
{
    ASSERT_TRUE(Read(R"(<Mode Type="IP" OverRouter="true">192.0.2.1<SubnetAddressList>
                          <a networkAddress="10.0.0.0" subnetMask="255.0.0.0"/> <b networkAddress="10.1.0.0"/>
                        </SubnetAddressList></Mode><Retry>9</Retry>)"));
    EXPECT_TRUE(settings.addressFilter.IsEmpty());
    EXPECT_EQ(settings.overRouter, kTtlLocalSegment);

    for (const char* pElements : {"", "<Mode/>", R"(<Mode Type="IP">UNKOWN_ELEMENT</Mode>)",
                                  R"(<Mode Type="IPRANGE" Start="10.0.0.1"/>)", R"(<Mode Type="ip"/>)"})
        EXPECT_FALSE(Read(pElements)) << pElements;
    EXPECT_EQ(settings.mode, ZRProbeMode::None);
    EXPECT_EQ(settings.overRouter, kTtlOverRouters);
    EXPECT_EQ(settings.retry, 9U);
    EXPECT_EQ(subnets.GetSnapshot().size(), 1U);
}

} // namespace
} // namespace zrcm
