/*
 * Checks which network or cable function a request is turned into, which requests are refused, and
 * how the response text starts from its template. A Translation stands for a device with its
 * settings: Parse gives something false for a refused request, Start names the function and packet
 * list to run, and Finish returns the response. The tests change the origin's settings or reopen
 * the route between calls, so the same request strings lead to different outcomes. Finish follows
 * a Start, because it answers the request that was started last.
 */
#include "api/request/Translation.h"
#include "framework/model/ZRTarget.h"
#include "support/Failures.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using namespace test;

const std::string kStatus = GetData(R"(<Group id="GetStatus"/>)");
const std::string kMIB = GetData(R"(<Group id="access=MIB;oid=1.3.6;rtype=GetRequest"/>)");
const std::string kLocal = GetData(R"(<Group id="access=LOCAL;command=QBGetStatus"/>)");

TEST(Function, RefusesWhatIsMalformedOrUndefined)
{
    // Near misses stand beside plain damage: the id is matched by case, so "getstatus" is refused
    // where "GetStatus" passes, and so is "access=mib". The key has to be the whole word, which
    // "noaccess" is not. A GetData group needs at least one field that is known.
    const std::string requests[] = {
        "",
        "<GetData>",
        "<GetData><DataInfo/></GetData>",
        R"(<GetData><Data><Group id="GetStatus"/></Data></GetData>)",
        GetData(""),
        GetData("<Group/>"),
        GetData(R"(<Group id="getstatus"/>)"),
        GetData(R"(<Group id="GetData"/>)"),
        GetData(R"(<Group id="GetData"><d id="unknown"/></Group>)"),
        GetData(R"(<Group id="access=mib;oid=1.3.6"/>)"),
        GetData(R"(<Group id="noaccess=MIB;oid=1.3.6"/>)"),
        // The MIME part is taken to begin at these words, wherever they are.
        GetData(R"(<Group id="GetStatus" note="content-type"/>)"),
    };
    Translation translation;
    for (const std::string& request : requests)
        EXPECT_FALSE(translation.Parse(request)) << request;
}

TEST(Function, ChoosesTheNetworkFunctionAndAddressByTheIdsSettings)
{
    constexpr ZRProtocols kBoth = kProtocolSNMP | kProtocolZRPC;
    // Expected function for the named service, then for the direct MIB request, then the address.
    // ZRPC drops out as soon as IPv6 is allowed, so both protocols over both versions leave SNMP,
    // although the address is still the IPv4 one. ZRPC does not serve the direct request, and SLP
    // alone serves neither.
    const struct
    {
        ZRProtocols protocols;
        ZRIPVersions versions;
        const char* function;
        const char* directFunction;
        const char* address;
    } cases[] = {
        {kBoth, kIPv4, "IODataZRPCSNMP", "IODataZRPCSNMP", "192.0.2.1"},
        {kProtocolZRPC, kIPv4, "IODataZRPC", "refused", "192.0.2.1"},
        {kProtocolSNMP | kProtocolSLP, kIPv4, "IODataSNMP", "IODataSNMP", "192.0.2.1"},
        {kBoth, kIPv4 | kIPv6, "IODataSNMP", "IODataSNMP", "192.0.2.1"},
        {kBoth, kIPv6, "IODataSNMP", "IODataSNMP", "2001:db8::1"},
        {kProtocolZRPC, kIPv6, "refused", "refused", "untouched"},
        {kProtocolSLP, kIPv4, "refused", "refused", "untouched"},
        {kBoth, 0, "refused", "refused", "untouched"},
    };
    Translation translation;
    // Held before Open so that its IPv4 address can still be merged into the device used
    // afterwards.
    const ZRDevicePtr overIPv4 = translation.origin.device;
    translation.Open(ZRRoute::IP, kBoth, "2001:db8::1");
    translation.origin.settings.ipVer = kIPv4;
    EXPECT_FALSE(translation.Parse(kStatus)) << "no address of that version";

    // From here the device has an address of each version, so a refusal below comes from the
    // settings and not from a missing address.
    translation.origin.device->Merge(*overIPv4);
    for (const auto& [protocols, versions, function, directFunction, address] : cases) {
        SCOPED_TRACE(testing::Message() << protocols << " over " << versions);
        // Written anew in each round, since the address of the round before would otherwise hide
        // that a refused request sets none.
        translation.Set("toIPAddress", CZRVariant("untouched"));
        translation.origin.settings.useProtocol = protocols;
        translation.origin.settings.ipVer = versions;
        EXPECT_EQ(translation.Start(kStatus).function, function);
        EXPECT_EQ(translation.Get("toIPAddress").ToString().View(), address);
        EXPECT_EQ(translation.Start(kMIB).function, directFunction);
        // A cable command is refused over the network whatever the protocols and versions are.
        EXPECT_FALSE(translation.Parse(kLocal));
    }
}

TEST(Function, RunsLocalCommandsOnlyOnACableAndSnmpOnlyOffIt)
{
    Translation translation;
    const auto expectLocalChannel = [&](const std::string& function) {
        // The named service and the direct command must end in the same packet list,
        // ExecGetStatus, and differ from the network's plain GetStatus.
        for (const std::string& request : {kStatus, kLocal}) {
            const ZRFunctionCall call = translation.Start(request);
            EXPECT_EQ(call.function + " " + call.packetList, function + " ExecGetStatus");
        }
        EXPECT_EQ(translation.Target().GetUseProtocol(), kProtocolD4);
        EXPECT_FALSE(translation.Parse(kMIB));
        EXPECT_FALSE(translation.Parse(GetData(R"(<Group id="GetData"><d id="sysLocation"/></Group>)")));
    };
    translation.Open(ZRRoute::Local, kProtocolD4);
    expectLocalChannel("ExecLocalOperation");
    // The route is still the cable, so SNMP as the protocol leaves nothing that could carry even a
    // named service.
    translation.origin.settings.useProtocol = kProtocolSNMP;
    EXPECT_FALSE(translation.Parse(kStatus));

    // A share of unknown kind is handled as one on a cable.
    for (const uint32_t kind : {kShareKindUnknown, kShareKindLocal}) {
        translation.OpenShare(kind, kProtocolD4);
        expectLocalChannel("IODataShareLOCAL");
    }

    // An SNMP share turns the rules round: the MIB request passes, the cable command is refused,
    // and the list keeps the name of the service.
    translation.OpenShare(kShareKindSNMP, kProtocolSNMP);
    const ZRFunctionCall call = translation.Start(kStatus);
    EXPECT_EQ(call.function + " " + call.packetList, "IODataShareSNMP GetStatus");
    EXPECT_TRUE(translation.Parse(kMIB));
    EXPECT_FALSE(translation.Parse(kLocal));
}

TEST(Function, BeginsResponsesFromTheTemplatesHoweverTheyAreIndented)
{
    Translation translation;
    // Blanks between the tags must not reach the output, which is indented afresh. The root loses
    // its attributes, while those of the group stay in front of the id that is added.
    translation.Define(R"(<DIRECTSRC><S name="GETDATARESOPONSE">
        <E name="TEMPLATE"> <Answer dropped="1"> <Note>own</Note> <DataInfo> <Data> </Data> </DataInfo> </Answer> </E>
        <E name="DATA_NORMAL"> <Group kept="1"> </Group> </E></S></DIRECTSRC>)");

    // A root of an unknown name is answered as GetData is.
    translation.Start(R"(<Other><DataInfo><Data><Group id="access=MIB;oid=1.3"/></Data></DataInfo></Other>)");
    EXPECT_EQ(translation.Finish().text, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                         "<Answer>\r\n"
                                         "\t<Note>own</Note>\r\n"
                                         "\t<DataInfo>\r\n"
                                         "\t\t<Data>\r\n"
                                         "\t\t\t<Group kept=\"1\" id=\"1.3\">-1</Group>\r\n"
                                         "\t\t</Data>\r\n"
                                         "\t</DataInfo>\r\n"
                                         "</Answer>\r\n");

    // The definitions above hold no template for SetData or for a MIME answer. Starting still
    // works, and the lack shows only when the response is built.
    for (const std::string& lacksTemplate :
         {SetData(R"(<Group id="GetStatus"/>)"),
          GetData(R"(<Group id="access=MIB;oid=1.3" recvtype="mime"/>)")}) {
        translation.Start(lacksTemplate);
        EXPECT_TRUE(Raises<EZRNotExistException>([&] { translation.Finish(); })) << lacksTemplate;
    }
}

} // namespace
} // namespace zrcm
