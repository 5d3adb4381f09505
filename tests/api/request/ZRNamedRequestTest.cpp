/*
 * Checks how named services become packet lists and how the values held for a device become the
 * response. A test starts a request, puts in values as the modules would, and finishes it; Outline
 * then shortens the XML to one line that can be compared. Where the order matters, Prepare, the
 * exchange record's Begin and notes, and BuildResponse are called one by one, because the record
 * decides which older values are dropped. The last test runs two requests at once against the same
 * translator and device.
 */
#include "api/request/Translation.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "xml/ZRXmlDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace zrcm {
namespace {

using namespace test;

// A field as "id=value", a group as "id{...}", a repetition as "id#1{...}" and a list as "id[...]".
std::string Outline(const CZRXmlElement& parent)
{
    CZRString text;
    for (const CZRXmlElement& child : parent.ChildElements()) {
        text += text.IsEmpty() ? "" : " ";
        text += child.GetAttribute("id");
        // The attribute's presence decides, so a group is shown as a repetition only where the
        // response numbers it.
        if (child.GetAttributeNode("index"))
            text += "#" + child.GetAttribute("index");
        if (child.GetTagName() == "d")
            text += "=" + child.GetText();
        else
            text += child.GetTagName() == "List" ? "[" + Outline(child) + "]" : "{" + Outline(child) + "}";
    }
    return text.GetBuffer();
}

std::string Outline(const ZRResponse& response)
{
    // A failed response is outlined by its status number, which lets a test compare failures and
    // contents in the same way.
    if (response.status != ZR_OK)
        return std::to_string(response.status);
    CZRXmlDocument document;
    document.LoadText(response.text);
    // The root's name and the Result elements are left out, so only the data itself is compared.
    return Outline(*document.GetDocumentElement()->GetElementByPath("DataInfo/Data"));
}

class NamedRequest : public testing::Test, public Translation
{
protected:
    // What the modules note of the exchange, which the test does in their place.
    CZRExchangeRecord& Exchange()
    {
        const CZRTargetLock lock(Target());
        return Target().GetExchangeRecord();
    }

    std::string PacketList(std::string_view document, std::string_view name)
    {
        // Held to the end, since the elements read below belong to a document that other requests
        // may be changing at the same time.
        const CZRThreadLock lock(api.GetDocumentsLock());
        const CZRXmlElement& root = *api.GetDefineNode(document)->GetDocumentElement();
        // The list must exist by now, so call this after Start or Prepare has made it.
        const CZRXmlElement* pList = root.GetChildByNameAndAttribute("PacketList", "name", name);
        std::string text;
        for (const CZRXmlElement& step : pList->ChildElements())
            text += step.GetXml().View();
        return text;
    }
};

TEST_F(NamedRequest, WritesTheWholeDocument)
{
    EXPECT_EQ(Start(GetData(R"(<Group id="GetStatus"/>)")).packetList, "GetStatus");
    // Outer blanks must survive and the markup characters must be escaped. The status beside it is
    // left unset and so shows as -1.
    Set("MIB.hrPrinterStatus", CZRVariant(" <a&b> "));
    EXPECT_EQ(Finish().text, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                             "<GetDataResponse>\r\n"
                             "\t<Result/>\r\n"
                             "\t<ResultEx/>\r\n"
                             "\t<DataInfo>\r\n"
                             "\t\t<Data>\r\n"
                             "\t\t\t<Group id=\"GetStatus\">\r\n"
                             "\t\t\t\t<Group id=\"Status\">\r\n"
                             "\t\t\t\t\t<d id=\"hrDeviceStatus\">-1</d>\r\n"
                             "\t\t\t\t\t<d id=\"hrPrinterStatus\"> &lt;a&amp;b&gt; </d>\r\n"
                             "\t\t\t\t</Group>\r\n"
                             "\t\t\t</Group>\r\n"
                             "\t\t</Data>\r\n"
                             "\t</DataInfo>\r\n"
                             "</GetDataResponse>\r\n");
}

TEST_F(NamedRequest, TakesItsShapeFromTheServiceOrTheRequest)
{
    // Lists take their rows from paths built of ptree, the row number and ptree2: b reads t.1.b
    // and t.2.b. Without a start_idx the count begins at 0, so c reads u.0 and u.1 in the same two
    // rows.
    Define(R"(<SRV2FUNC><SRV IFName="S"><FUNC FuncName="F"/>
        <TBL id="a" gid="G" ptree="a"/>
        <TBL id="b" gid="G" list="L" lid="R" max="2" start_idx="1" ptree="t" ptree2="b"/>
        <TBL id="c" gid="G" list="L" lid="R" ptree="u"/>
        <TBL id="e" gid="G" list="M" lid="Q" max="0" start_idx="2" ptree="t" ptree2="b"/>
        <TBL id="f" gid="G" ptree="a"/>
        <TBL id="g" gid="H" list="N" lid="P" max="2" start_idx="1" ptree="u"/></SRV></SRV2FUNC>)");
    const std::string listL = "L[R#1{b=b1 c=u0} R#2{b=b2 c=u1}]";
    // M has max 0 and starts at 2: t.2.b holds b2 and t.3.b holds nothing, so one row comes out.
    // It is numbered 1, because the index counts rows of the response and not of the source.
    const std::string groupG = "G{a=A " + listL + " M[Q#1{e=b2}] f=A}";
    // With max 2 both rows are written even if a value is missing: u.1 gives u1, and u.2 was not
    // set and gives -1.
    const std::string groupH = "H{N[P#1{g=u1} P#2{g=-1}]}";
    // A leading blank changes the meaning. A lone d as the only child node brings the whole
    // service, but the same d after a blank brings just a=A. Names the service knows are filled
    // from its table; others keep the shape of the request. Groups repeated inside a List are
    // numbered and take successive rows, b1 and then b2, while those outside stay without a
    // number. A group nested in a plain group comes out beside it.
    const std::pair<std::string, std::string> cases[] = {
        {"", groupG + " " + groupH},
        {R"(<d id="a"/>)", groupG + " " + groupH},
        {R"( <d id="a"/>)", "a=A"},
        {R"(<d id="unknown"/><other/><d id="f"/>)", "unknown=-1 f=A"},
        {R"(<Group id="H"/><Group id="G"/><Group id="none"/>)", groupH + " " + groupG + " none{}"},
        {R"(<List id="L"/><List id="M"/><d id="a"/><Group id="H"/>)", listL + " M[Q#1{e=b2}] a=A " + groupH},
        {R"( <List id="any"><Group id="R"/></List>)", listL},
        {R"( <List id="X"><Group id="Y"> <d id="b"/></Group><Group id="Y"> <d id="b"/></Group></List>)",
         "X[Y#1{b=b1} Y#2{b=b2}]"},
        {R"(<Group id="X"> <d id="a"/></Group><Group id="X"> <d id="f"/></Group>)", "X{a=A} X{f=A}"},
        {R"( <Group id="List"><d id="a"/><Group id="Y"> <d id="f"/></Group></Group>)", "List{a=A} Y{f=A}"},
    };
    for (const auto& [children, outline] : cases) {
        EXPECT_EQ(Start(GetData(R"(<Group id="S">)" + children + "</Group>")).packetList, "F");
        for (const auto& [path, value] :
             {std::pair{"a", "A"}, {"t.1.b", "b1"}, {"t.2.b", "b2"}, {"u.0", "u0"}, {"u.1", "u1"}})
            Set(path, CZRVariant(value));
        EXPECT_EQ(Outline(Finish()), "S{" + outline + "}") << children;
    }
}

TEST_F(NamedRequest, FindsAnInterfacesRowAndShowsEveryKindOfValue)
{
    // Both lookups want the row whose type is the number 6 and then show its name. That is row 3,
    // which ifto="4" reaches and ifto="3" does not, so the bound itself is excluded.
    Define(R"(<SRV2FUNC><SRV IFName="NoFunction"/><SRV IFName="MyGetData"><FUNC FuncName="F"/>
        <TBL id="found" ifbase="if" ifidx="1" ifto="4" ifname="type" ifequ="6" ifvalue="name"/>
        <TBL id="beyond" ifbase="if" ifidx="1" ifto="3" ifname="type" ifequ="6" ifvalue="name"/>
        <TBL id="bool" ptree="bool"/><TBL id="real" ptree="real"/><TBL id="time" ptree="time"/>
        <TBL id="bytes" ptree="bytes"/><TBL id="xml" ptree="xml"/></SRV></SRV2FUNC>)");
    // A service without a FUNC entry has nothing to run and is refused.
    EXPECT_FALSE(Parse(GetData(R"(<Group id="NoFunction"/>)")));

    Start(GetData(R"(<Group id="MyGetData"/>)"));
    // Row 1 comes first but holds the text "6", so it must be passed over in favour of row 3.
    Set("if.1.type", CZRVariant("6"));
    Set("if.1.name", CZRVariant("text is no number"));
    Set("if.3.type", CZRVariant(6));
    Set("if.3.name", CZRVariant("eth"));
    Set("bool", CZRVariant(true));
    Set("real", CZRVariant(1.5));
    // These bytes are shown as decimal numbers joined by a colon: 0D 0A becomes 13:10.
    SetBytes("time", "\x0D\x0A");
    // The text ends at the zero byte, so the two letters behind it are not shown.
    SetBytes("bytes", std::string_view("ab\0cd", 5));
    CZRVariant xml;
    xml.SetXmlDocument(CZRXmlDocument());
    Set("xml", xml);
    // The response calls the service GetData and not MyGetData. The entries have no gid, so they
    // lie in a group without an id, which gives the doubled braces.
    EXPECT_EQ(Outline(Finish()),
              "GetData{{found=eth beyond=-1 bool=TRUE real=1.500000 time=13:10 bytes=ab xml=}}");
}

// Old rows go once the exchange has ended, so that a reader never sees them half cleared, and not those of a
// column that the exchange answered for: SNMP has made it show what it read.
TEST_F(NamedRequest, ForgetsItsOwnListRowsThatTheExchangeDidNotAnswerForWhenItHasEnded)
{
    // In order: a column the exchange leaves unanswered, one it answers, a value of the same table
    // that is not in a numbered row, and a row of a table this service does not show.
    const char* paths[] = {"MIB.hrStorage.1.Size", "MIB.hrStorage.1.Used", "MIB.hrStorage.RAMSize",
                           "MIB.prtAlert.1.Code"};
    for (const char* pPath : paths)
        Set(pPath, CZRVariant(7));

    const auto request = Parse(GetData(R"(<Group id="GetStorage"/>)"));
    request->Prepare();
    // Preparing alone clears nothing; the old row has to be readable until the response is built.
    EXPECT_FALSE(Get(paths[0]).IsEmpty());
    Exchange().Begin();
    // Noted for the whole column, which is why the old Used row outlives the Size row beside it.
    Exchange().NoteAnsweredColumn("MIB.hrStorage", "Used");
    request->BuildResponse();
    EXPECT_TRUE(Get(paths[0]).IsEmpty());
    for (const char* pPath : {paths[1], paths[2], paths[3]})
        EXPECT_FALSE(Get(pPath).IsEmpty()) << pPath;

    // Nothing is answered this time, so the Used row kept above is dropped as well and the entry
    // shows -1 throughout. RAMSize remains because it is not a row.
    Start(GetData(R"(<Group id="GetStorage"/>)"));
    EXPECT_NE(Outline(Finish()).find("hrStorageEntry#1{hrStorageDescr=-1 hrStorageAllocationUnits=-1 "
                                     "hrStorageSize=-1 hrStorageUsed=-1 "),
              std::string::npos);
    EXPECT_FALSE(Get(paths[2]).IsEmpty());
}

// A single value that no module of the exchange read, answered for or wrote, was read by an earlier one, and
// the response shows none. What the service does not show stays.
TEST_F(NamedRequest, ShowsNoSingleValueThatTheExchangeDidNotRead)
{
    for (const char* pPath : {"MIB.hrDevice.1.Status", "MIB.hrPrinterStatus", "MIB.sysLocation"})
        Set(pPath, CZRVariant(7));
    const auto request = Parse(GetData(R"(<Group id="GetLegacyStatus"/>)"));
    request->Prepare();
    Exchange().Begin();
    // Being noted as written is enough to keep the status, while hrPrinterStatus is shown by the
    // service but noted nowhere and is dropped.
    Exchange().NoteWritten("MIB.hrDevice.1.Status");
    request->BuildResponse();
    EXPECT_FALSE(Get("MIB.hrDevice.1.Status").IsEmpty());
    EXPECT_TRUE(Get("MIB.hrPrinterStatus").IsEmpty());
    EXPECT_FALSE(Get("MIB.sysLocation").IsEmpty());
}

// The printer's name is made from what the exchange read of its names, and is gone with them unless another
// protocol gave it in the same exchange. A service that does not ask for the names leaves it alone.
TEST_F(NamedRequest, NamesThePrinterByWhatTheExchangeReadOfItsNames)
{
    // Without a read no name counts as answered. An empty one means all three were answered with
    // nothing, and otherwise the named source answers "Hall" and the other two nothing.
    const auto nameAfter = [&](std::string_view service, std::optional<std::string_view> read, bool byZRPC) {
        // Set before Start, so it counts as a value left by an earlier exchange.
        SetBytes("MIB.prtPrinterName", "Earlier");
        Start(GetData(R"(<Group id=")" + std::string(service) + R"("/>)"));
        for (const std::string_view name : {"sysDescr", "hrDeviceDescr", "prtGeneralPrinterName"}) {
            const std::string path = "MIB.nameSource." + std::string(name);
            if (!read)
                continue;
            Exchange().NoteAnswered(path);
            if (name == *read)
                SetBytes(path, "Hall");
            else
                Set(path, CZRVariant());
        }
        // Set after Start, so it counts as given in this exchange.
        if (byZRPC)
            SetBytes("MIB.prtPrinterName", "Desk");
        Finish();
        return Get("MIB.prtPrinterName").ToString();
    };
    // A name read from the sources wins over the one from ZRPC. "Desk" stays only if all sources
    // are empty, and without either the earlier name is cleared.
    EXPECT_EQ(nameAfter("GetDeviceInfo", "prtGeneralPrinterName", true), "Hall");
    EXPECT_EQ(nameAfter("GetDeviceInfo", "", true), "Desk");
    EXPECT_EQ(nameAfter("GetDeviceInfo", "", false), "");

    Start(GetData(R"(<Group id="GetDeviceInfo"/>)"));
    EXPECT_EQ(Outline(Finish()),
              "GetDeviceInfo{DeviceInfo{prtPrinterName=-1 prtPersonalName=-1 prtDeviceID=-1 "
              "hrDeviceDescr=-1 sysLocation=-1}}");
    // GetStatus does not ask for the names, so even the earlier one is left in place.
    EXPECT_EQ(nameAfter("GetStatus", std::nullopt, false), "Earlier");
}

TEST_F(NamedRequest, EmulatesACablePrintersValuesUnlessItsStatusCouldNotBeRead)
{
    constexpr std::string_view kReady = "@QRL STATUS CODE=110003E8004028323CFFFFFF000000000000000000003039"
                                        "00000000465A3264FF006400FA00000000000000000000FF000000\r\n";
    Open(ZRRoute::Local, kProtocolD4);
    SetBytes("Local.qbGetDeviceID.DeviceID", "MFG:Example;MDL:Page 100;CMD:QRL,PCL;");
    // The status data is the same in each call, so the result code alone decides between emulated
    // values and an error.
    const auto read = [&](int32_t result) {
        Start(GetData(R"(<Group id="GetStatus"/>)"));
        Set("Local.qbGetStatus.Result", CZRVariant(result));
        SetBytes("Local.qbGetStatus.StatusData", kReady);
        return Outline(Finish());
    };
    EXPECT_EQ(read(-4), std::to_string(ZR_ERROR_DEVICE));

    // Direct access must not cost the device ID, which is never fetched again.
    Start(GetData(R"(<Group id="access=LOCAL;command=QBGetStatus"/>)"));
    EXPECT_EQ(read(0), "GetStatus{Status{hrDeviceStatus=2 hrPrinterStatus=3}}");
}

TEST_F(NamedRequest, FetchesEachFreeFieldByAProtocolThatWillRun)
{
    // An unknown field is accepted beside known ones. It is put in neither packet list and is
    // answered with -1.
    const std::string request = GetData(
        R"(<Group id="GetData"><d id="sysLocation"/><d id="none"/><d id="prtMarkerLifeCount"/></Group>)");
    const auto pdu = [](const std::string& name) {
        return R"(<PDU community="vrelm" type="GetNextRequest"><OID name=")" + name + R"("/></PDU>)";
    };
    // The id becomes the end of the packet list's name, which keeps lists of different requests
    // apart.
    origin.id = 7;
    EXPECT_EQ(Start(request).packetList, "GetDirectData7");
    EXPECT_EQ(PacketList("ZRPC", "GetDirectData7"),
              R"(<Function deviceType="01" function="0002" packetType="Q" onUnsupported="false"/>)");
    EXPECT_EQ(PacketList("SNMP", "GetDirectData7"), pdu("prtMarkerLifeCount"));
    SetBytes("MIB.sysLocation", "Lobby");
    EXPECT_EQ(Outline(Finish()), "GetData{sysLocation=Lobby none=-1 prtMarkerLifeCount=-1}");

    // With both IP versions allowed ZRPC does not run, so sysLocation moves from its list to the
    // SNMP one, in the order of the request.
    origin.settings.ipVer = kIPv4 | kIPv6;
    Start(request);
    EXPECT_EQ(PacketList("SNMP", "GetDirectData7"), pdu("sysLocation") + pdu("prtMarkerLifeCount"));
}

TEST_F(NamedRequest, KeepsTheRequestsOfSeveralIdsApart)
{
    const auto run = [&](int32_t id, const std::string& field) {
        // Each run changes its own copy, since the origin of the fixture is shared by both
        // threads.
        ZRRequestOrigin own = origin;
        own.id = id;
        // One protocol for both threads makes them write their lists into the same document, where
        // they could get in each other's way.
        own.settings.useProtocol = kProtocolSNMP;
        for (int round = 0; round < 50; ++round) {
            const auto request = translator->ParseRequest(
                GetData(R"(<Group id="GetData"><d id=")" + field + R"("/></Group>)"), own);
            EXPECT_NE(PacketList("SNMP", request->Prepare().packetList).find(field), std::string::npos);
            EXPECT_EQ(Outline(request->BuildResponse()), "GetData{" + field + "=" + std::to_string(id) + "}");
        }
    };
    // Each value equals the id of the thread that asks for it, so an answer meant for the other
    // one would show at once.
    Set("MIB.sysLocation", CZRVariant(1));
    Set("MIB.prtDeviceID", CZRVariant(2));
    // Joined when it goes out of scope, after the second run has ended here and before the fixture
    // it uses is destroyed.
    const std::jthread other(run, 1, "sysLocation");
    run(2, "prtDeviceID");
}

} // namespace
} // namespace zrcm
