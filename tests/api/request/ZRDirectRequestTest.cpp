#include "api/request/Translation.h"
#include "api/request/direct/ZRDirectValue.h"
#include "framework/model/ZRTarget.h"
#include "modules/webservice/mime/ZRMIMEUtility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace zrcm {
namespace {

using namespace test;
using namespace std::string_literals;
using Parts = std::vector<std::pair<std::string, std::string>>;

std::string WithParts(const std::string& xml, const Parts& parts)
{
    CZRMIMEUtility utility;
    for (const auto& [id, data] : parts)
        utility.Add(id, ZRAsBytes(data));
    return CZRMIMEUtility::JoinData(xml, utility.Encode());
}

Parts PartsOf(const std::string& text)
{
    CZRMIMEUtility utility;
    EXPECT_TRUE(utility.Decode(CZRMIMEUtility::SplitData(text).document));
    Parts parts;
    for (int32_t index = 1; index <= utility.GetCount(); ++index)
        parts.emplace_back(utility.GetIDName(index), ZRAsText(*utility.GetData(utility.GetIDName(index))));
    return parts;
}

// The XML of a response on one line, without its declaration.
std::string XmlOf(const std::string& text)
{
    std::string xml(CZRMIMEUtility::SplitData(text).xml.substr(text.find('\n')));
    std::erase_if(xml, [](char character) { return character < ' '; });
    return xml;
}

std::string Response(const std::string& results, const std::string& groups)
{
    return "<GetDataResponse>" + results + "<DataInfo><Data>" + groups +
           "</Data></DataInfo></GetDataResponse>";
}

class DirectRequest : public testing::Test, public Translation
{
protected:
    static constexpr const char* kFirst = "MIB.OIDDirect65537";
    static constexpr const char* kSecond = "MIB.OIDDirect65538";

    // What the SNMP module leaves of an answer.
    void Answer(const std::string& path, const char* pOid, uint32_t tag, uint32_t length,
                const CZRVariant& value)
    {
        Set(kFirst + "DirectErrorStatus"s, CZRVariant(0));
        Set(kFirst + "DirectErrorIndex"s, CZRVariant(0));
        Set(path + "DirectNextOID", CZRVariant(pOid));
        Set(path + "DirectContentsTag", CZRVariant(tag));
        Set(path + "DirectContentsLength", CZRVariant(length));
        Set(path, value);
    }
};

TEST_F(DirectRequest, BecomesAPacketListOfTheIdsOwn)
{
    origin.id = 2;
    const ZRFunctionCall call = Start(GetData(
        R"(<Group id="oid=9;x;access=MIB;oid=1.3.6;type=;rtype=GetRequest;;other=1"/>)"
        R"(<Outer><Group id="access=LOCAL;rtype=SetRequest"/></Outer><Group id='oid=QBGetStatus;type="/>%d'/>)"));
    EXPECT_EQ(
        call.packetList,
        R"(<?xml version="1.0" encoding="utf-8"?><SNMP><PacketList name="OIDDirect">)"
        R"(<PDU community="vrelm" type="GetRequest">)"
        R"(<OID name="oiddirect131073"/><OID name="oiddirect131074"/></PDU></PacketList>)"
        R"(<OID name="oiddirect131073" oid="1.3.6" type="octetString" propertyPath="MIB.OIDDirect131073"/>)"
        R"(<OID name="oiddirect131074" oid="1.3.6.1.4.1.32473.1.2.2.1.1.1.4" type="&quot;/&gt;%d")"
        R"( propertyPath="MIB.OIDDirect131074"/></SNMP>)");
}

TEST_F(DirectRequest, RefusesWhatCannotBeSentAsMeant)
{
    std::string arcs = "oid=1.3";
    for (int32_t count = 2; count < 128; ++count)
        arcs += ".1";
    for (const std::string& pairs : std::vector<std::string>{
             "oid=", "type=integer", "oid=.1.3", "oid=1..3", "oid=1.3.", "oid=sysName.0",
             "oid=1.3;type=integer;value=five", "oid=1.3;type=integer;value=2147483648",
             "oid=1.3;type=gauge;value=-1", "oid=1.3;type=counter64;value=",
             // Each of these would go out as another OID, or as none that the caller wrote.
             "oid=1.3.6.1.2.1.1.4294967302.0", "oid=1.3.4294967296", "oid=1.3.-1", "oid=1.3.+1", "oid=3.1.2",
             "oid=1", "oid=0.40", "oid=1.40", "oid=1.3. 6", arcs + ".1",
             "oid=1.3;type=oidString;value=1.3.4294967296", "oid=1.3;type=oidString;value=3.1",
             "oid=1.3;type=oid;value=1.3.6", "oid=1.3;type=counter64;value=1",
             "oid=1.3;type=Integer;value=1"})
        EXPECT_FALSE(Parse(SetData(R"(<Group id="access=MIB;)" + pairs + R"("/>)"))) << pairs;
    for (const std::string& pairs : std::vector<std::string>{
             "oid=1.3.6.1.2.1.1.4294967295.0;type=integer;value=1", "oid=0.39", "oid=1.39", "oid=2.999", arcs,
             "oid=1.3;type=oidString;value=1.3.4294967295", "oid=1.3;type=oidString;value=2.999"})
        EXPECT_TRUE(Parse(SetData(R"(<Group id="access=MIB;)" + pairs + R"("/>)"))) << pairs;

    const std::string viaParts = SetData(R"(<Group mimeid="access=MIB;oid=O;value=V"/>)");
    const std::string sound = WithParts(viaParts, {{"O", "1.3"}, {"V", "text"}});
    EXPECT_TRUE(Parse(sound));
    EXPECT_FALSE(Parse(sound.substr(0, sound.rfind("dGV4dA")))) << "cut short";
    EXPECT_FALSE(Parse(viaParts));
    EXPECT_FALSE(Parse(WithParts(viaParts, {{"O", R"(1.3"/><OID oid="1.4)"}})));

    // A number in a part, as wide as on the wire or in eight bytes of the host's order, with a version that
    // has Counter64.
    api.SetConst("snmpVersion", "1", "ZRMDSNMP");
    const auto hostOrder = [](int64_t number) {
        std::string bytes(sizeof(number), '\0');
        std::memcpy(bytes.data(), &number, sizeof(number));
        return bytes;
    };
    const std::tuple<std::string, std::string, bool> numbers[] = {
        {"integer", std::string(9, '\xFF'), false},
        {"integer", "\x01\0\0\0\0"s, false},
        {"integer", hostOrder(std::int64_t{1} << 32), false},
        {"integer", hostOrder(std::numeric_limits<int32_t>::min() - int64_t{1}), false},
        {"counter", "\x01\0\0\0\0"s, false},
        {"timeTicks", hostOrder(-1), false},
        {"counter64", "\x01" + std::string(8, '\0'), false},
        {"counter64", std::string(10, '\0'), false},
        {"integer", "\xFF\xFF\xFF\xFF", true},
        {"integer", hostOrder(std::numeric_limits<int32_t>::min()), true},
        {"counter", "\0\xFF\xFF\xFF\xFF"s, true},
        {"counter64", "\0" + std::string(8, '\xFF'), true},
    };
    for (const auto& [type, bytes, fits] : numbers) {
        const std::string request =
            SetData(R"(<Group mimeid="access=MIB;oid=O;type=)" + type + R"(;value=V"/>)");
        EXPECT_EQ(Parse(WithParts(request, {{"O", "1.3"}, {"V", bytes}})) != nullptr, fits)
            << type << " " << bytes.size();
    }
}

TEST_F(DirectRequest, HasNoMoreRecordsThanItsIdHasKeys)
{
    const auto group = [](int records) {
        std::string pairs;
        for (int record = 0; record < records; ++record)
            pairs += "access=MIB;oid=1.3;";
        return R"(<Group id=")" + pairs + R"("/>)";
    };
    std::string most;
    for (int records = 0; records < 65535; records += 51)
        most += group(51);
    EXPECT_TRUE(Parse(GetData(most)));
    EXPECT_FALSE(Parse(GetData(most + group(1))));
}

TEST_F(DirectRequest, HandsValuesToTheModuleWholeAndMarkedAsChanged)
{
    const std::string text = "a=b;access=MIB;oid=1.4 \"\xC3\xA9\"";
    const std::string request =
        SetData(R"(<Group id="access=MIB;oid=1.3;rtype=SetRequest">)" + text +
                R"(</Group><Group id="access=MIB;oid=1.3;type=integer;value=-12345"/>)");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Start(request).packetList.find("oiddirect65539"), std::string::npos);
        EXPECT_EQ(ZRAsText(Get(kFirst).GetBinary()), text);
        EXPECT_EQ(Get(kSecond).ToLong(), -12345);
        EXPECT_TRUE(Get(kFirst).IsModified() && Get(kSecond).IsModified());
        Target().ResetModify();
    }

    Start(SetData(R"(<Group id="access=MIB;oid=1.3;type=ipAddress">10.0.0.5</Group>)"));
    EXPECT_EQ(Get(kFirst).GetString().View(), "10.0.0.5");

    Start(WithParts(SetData(R"(<Group mimeid="access=MIB;oid=O">B</Group>)"
                            R"(<Group mimeid="access=MIB;oid=O;value=N;type=counter"/>)"),
                    {{"O", "1.3\0"s}, {"B", "\0\xFF"s}, {"N", "\0\x80\0\0\x01"s}}));
    EXPECT_EQ(ZRAsText(Get(kFirst).GetBinary()), "\0\xFF"s);
    EXPECT_EQ(Get(kSecond).ToULong(), 0x80000001U);
    EXPECT_TRUE(XmlOf(Finish().text).starts_with("<SetDataResponse>"));
}

TEST_F(DirectRequest, ShowsEachAnswerAndNothingOfTheLastExchange)
{
    const std::string request = GetData(
        R"(<Group id="access=MIB;oid=1.3;rtype=GetNextRequest"/><Group id="access=MIB;oid=QBGetStatus"/>)");
    Start(request);
    Answer(kFirst, "1.3.6", 0x41, 2, CZRVariant(300U));
    Answer(kSecond, "1.4", 0x04, 0x81C8, CZRVariant(""));
    EXPECT_EQ(XmlOf(Finish().text), Response("<Result>0</Result><ResultEx>0</ResultEx>",
                                             R"(<Group tag="41" length="00000002" id="1.3.6">300</Group>)"
                                             R"(<Group tag="04" length="000081c8" id="QBGetStatus"/>)"));

    Set(kFirst + "DirectErrorStatus"s, CZRVariant(5));
    Set(kFirst + "DirectErrorIndex"s, CZRVariant(2));
    Start(request);
    EXPECT_EQ(Get(kFirst + "DirectErrorStatus"s).GetType(), ZRVariantType::Int);
    EXPECT_EQ(XmlOf(Finish().text),
              Response("<Result>0</Result><ResultEx>0</ResultEx>",
                       R"(<Group id="1.3">-1</Group><Group id="QBGetStatus">-1</Group>)"));
}

TEST_F(DirectRequest, PacksItsAnswersAsMimeOnRequest)
{
    Start(GetData(R"(<Group id="access=MIB;oid=1.3" recvtype="mime"/><Group id="access=MIB;oid=1.4"/>)"));
    Answer(kFirst, "1.3.0", 0x05, 0, CZRVariant(""));
    Answer(kSecond, "1.4.0", 0x02, 2, CZRVariant(-200));
    const std::string text = Finish().text;
    EXPECT_EQ(XmlOf(text), Response("<Result>0</Result><ResultEx>0</ResultEx>",
                                    R"(<Group tag="05" length="00000000" mimeid="ID-1"/>)"
                                    R"(<Group tag="02" length="00000002" mimeid="ID-2">ID-3</Group>)"));
    EXPECT_EQ(PartsOf(text), (Parts{{"ID-1", "1.3.0"}, {"ID-2", "1.4.0"}, {"ID-3", "\xFF\x38"}}));
}

TEST(DirectValue, TravelsAsWideAsOnTheWire)
{
    const std::pair<uint64_t, std::string> cases[] = {
        {10, "\x0A"},
        {10, "\0\0\x0A"s},
        {0x01020304, "\x01\x02\x03\x04"},
        {0xFFFFFFFE, "\0\xFF\xFF\xFF\xFE"s},
        {0x01020304050607, "\x01\x02\x03\x04\x05\x06\x07"},
        {0x0102030405060708, "\x08\x07\x06\x05\x04\x03\x02\x01"},
        {0x8102030405060708, "\0\x81\x02\x03\x04\x05\x06\x07\x08"s},
    };
    for (const auto& [number, bytes] : cases) {
        EXPECT_EQ(ZRAsText(ToNetworkOrderValue(CZRVariant(number), ZRSnmpType::Counter64, bytes.size())),
                  bytes);
        EXPECT_EQ(ToHostOrderValue(ZRAsBytes(bytes), ZRSnmpType::Counter64).ToUInt64(), number);
    }
    EXPECT_TRUE(ToNetworkOrderValue(CZRVariant(1), ZRSnmpType::Integer, 0x81C8).empty());
    // The length of a padded value in a padded length field.
    EXPECT_EQ(ZRAsText(ToNetworkOrderValue(CZRVariant(5), ZRSnmpType::Integer, 0x820004)), "\0\0\0\x05"s);
    EXPECT_EQ(ToNetworkOrderValue(CZRVariant("13:10"), ZRSnmpType::OctetString, 5), (ZRBytes{13, 10}));
}

TEST_F(DirectRequest, ExchangesBytesWithACablePrinter)
{
    Open(ZRRoute::Local, kProtocolQRL);
    const std::string send =
        WithParts(GetData(R"(<Group mimeid="access=LOCAL;command=C"/>)"), {{"C", "\x1B\0@"s}});
    EXPECT_EQ(Start(send).packetList, "ExecSendRecv");
    EXPECT_EQ(ZRAsText(Get("Local.qbSendRecv.SendData").GetBinary()), "\x1B\0@"s);
    Set("Local.qbSendRecv.RecvResult", CZRVariant(0));
    SetBytes("Local.qbSendRecv.RecvData", "\0ok"s);
    const std::string text = Finish().text;
    EXPECT_EQ(XmlOf(text), Response("<Result>0</Result><ResultEx/>", R"(<Group mimeid="ID-1">ID-2</Group>)"));
    EXPECT_EQ(PartsOf(text), (Parts{{"ID-1", "C"}, {"ID-2", "\0ok"s}}));

    Start(GetData(R"(<Group id="access=LOCAL;command=C"/>)"));
    EXPECT_TRUE(Get("Local.qbSendRecv.SendData").IsEmpty());
    EXPECT_EQ(XmlOf(Finish().text),
              Response("<Result>-1</Result><ResultEx/>", R"(<Group id="C">-1</Group>)"));

    Start(GetData(R"(<Group id="access=LOCAL;command=QBGetStatus"/>)"));
    Set("Local.qbGetStatus.Result", CZRVariant(0));
    SetBytes("Local.qbGetStatus.StatusData", "@ready");
    EXPECT_EQ(XmlOf(Finish().text),
              Response("<Result>0</Result><ResultEx/>", R"(<Group id="QBGetStatus">@ready</Group>)"));

    // Of several commands the last one runs, and its answer is the one shown.
    EXPECT_EQ(
        Start(GetData(R"(<Group id="access=LOCAL;command=QBGetStatus;access=LOCAL;command=C"/>)")).packetList,
        "ExecSendRecv");
    Set("Local.qbSendRecv.RecvResult", CZRVariant(0));
    SetBytes("Local.qbSendRecv.RecvData", "ok");
    EXPECT_EQ(XmlOf(Finish().text),
              Response("<Result>0</Result><ResultEx/>",
                       R"(<Group id="QBGetStatus">ok</Group><Group id="QBGetStatus">ok</Group>)"));
}

} // namespace
} // namespace zrcm
