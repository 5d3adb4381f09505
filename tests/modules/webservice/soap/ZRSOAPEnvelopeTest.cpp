/*
 * Checks the SOAP requests that the module builds from an RPC definition, its settings and the
 * target's properties. A test describes call A, sets constants, parameters or properties, and runs
 * the list; the scripted HTTP instance records what would be sent. The text is then compared with
 * the layout between elements removed. Run returns the exception's text, so an empty result means
 * that the calls went through. Requests pile up in the script over several runs, while Request
 * expects exactly one.
 */
#include "ScriptedSOAP.h"

#include <regex>

namespace zrcm {
namespace {

using test::ScriptedSOAP;

constexpr std::string_view kTransferBody = "<Target/><Port/><Request/><Data/>";

// Defines only A; the list also names B, which stays undefined and leads to no request.
std::string Call(const std::string& command, std::string_view body)
{
    return R"(<RPC name="A" command="Reset" rpcCommand=")" + command + R"("><Send><env:Body>)" +
           std::string(body) + "</env:Body></Send></RPC>";
}

// The only request, without the layout of its template.
std::string Request(const ScriptedSOAP& soap)
{
    EXPECT_EQ(soap.requests.size(), 1U);
    // Blanks go only where they are all that stands between two tags, so text content is compared
    // unchanged.
    return std::regex_replace(soap.requests.at(0), std::regex(R"(>\s+<)"), "><");
}

// Gives a result instead of a bool so that a failure shows the whole request.
testing::AssertionResult Holds(const std::string& text, std::string_view piece)
{
    if (text.find(piece) != text.npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no " << piece << " in " << text;
}

CZRVariant Document(std::string_view text)
{
    CZRXmlDocument document;
    document.LoadText(text);
    CZRVariant value;
    value.SetXmlDocument(document);
    return value;
}

TEST(SOAPEnvelope, IsAddressedByTheSettings)
{
    // The command in lower case still gets the template of a GetData request, but the action
    // repeats it as spelled here.
    ScriptedSOAP soap(Call("getdata", "<zrws:GetData><Own/></zrws:GetData>"));
    soap.SetConst("toAddress", "constant");
    soap.SetConst("toMACAddress", "constant");
    // A path to a property outranks both the parameter and the constant, so the address ends in
    // a0b1.
    soap.SetConst("toMACAddressPath", "MAC");
    soap.SetConst("accceptLanguage", "de");
    // The path leads to no property, so the language falls back to the constant "de".
    soap.SetConst("accceptLanguagePath", "Missing");
    soap.SetConst("deviceControlNamespace", "http://peer.example/dc");
    // The parameter takes precedence over the constant of the same name.
    soap.framework.params.GetParam("toAddress", true)->SetString("10.0.0.1");
    soap.framework.params.GetParam("toMACAddress", true)->SetString("parameter");
    soap.framework.Set("MAC", CZRVariant("a0b1"));
    soap.options.templateName = "T";
    EXPECT_EQ(soap.Run(), "");

    // The message ID changes from run to run, so its one to five digits are replaced by N before
    // the comparison.
    EXPECT_EQ(
        std::regex_replace(Request(soap), std::regex(R"(ID>\d{1,5}<)"), "ID>N<"),
        R"(<?xml version="1.0" encoding="utf-8"?><env:Envelope xmlns:zrws="http://peer.example/dc")"
        R"( xmlns:env="http://www.w3.org/2003/05/soap-envelope")"
        R"( xmlns:enc="http://www.w3.org/2003/05/soap-encoding")"
        R"( xmlns:rpc="http://www.w3.org/2003/05/soap-rpc")"
        R"( xmlns:xs="http://www.w3.org/2001/XMLSchema")"
        R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
        R"( xmlns:xop="http://www.w3.org/2004/08/xop/include")"
        R"( xmlns:wsa="http://www.w3.org/2005/08/addressing">)"
        "<env:Header><wsa:To>http://10.0.0.1/KalvoNet/DeviceControl/a0b1</wsa:To>"
        "<wsa:Action>http://peer.example/dc/getdata</wsa:Action><wsa:MessageID>N</wsa:MessageID></env:Header>"
        "<env:Body><zrws:GetData><Own/><zrws:Template><zrws:ServerRef>"
        R"(<File name="T" type="DataTemplate" acceptLanguage="de"/>)"
        "</zrws:ServerRef></zrws:Template></zrws:GetData></env:Body></env:Envelope>");
}

TEST(SOAPEnvelope, IsCompletedAsItsCommandNeeds)
{
    // COMMAND carries the name from the command attribute in its action, and GetFile gets the
    // language added to its element. The SetFile case has the same body as GetFile but no language
    // is added: the command decides, not the element. Without a toAddress setting a default host
    // is used.
    const std::pair<std::string, std::string_view> cases[] = {
        {"COMMAND", "/1-0/COMMAND?name=Reset</wsa:Action>"},
        {"GetFile", "<zrws:GetFile><zrws:AcceptLanguage>fr</zrws:AcceptLanguage></zrws:GetFile>"},
        {"Other", "<wsa:To>http://192.168.192.168/KalvoNet/DeviceControl/</wsa:To>"},
        {"SetFile", "<env:Body><zrws:GetFile/></env:Body></env:Envelope>"},
    };
    for (const auto& [command, expected] : cases) {
        ScriptedSOAP soap(Call(command, "<zrws:GetFile/>"));
        soap.SetConst("accceptLanguage", "fr");
        // Without a stream collection there are no files to describe, so SetFile leaves the body
        // as defined.
        soap.options.pStreamCollection = nullptr;
        EXPECT_EQ(soap.Run(), "");
        EXPECT_TRUE(Holds(Request(soap), expected));
    }
}

TEST(SOAPEnvelope, IsFilledFromTheTarget)
{
    // A placeholder is recognised in either case and replaces the whole text around it, which is
    // why both "lost" disappear. The value is escaped, so A&B becomes A&amp;B. An unknown function
    // or an empty path removes the element, while "5$ (net" is no placeholder and stays. An
    // element with zrcm:propertyPath is replaced by the XML document found there, or removed if
    // the property holds plain text, as b is.
    const std::pair<std::string_view, std::string> cases[] = {
        {R"~(<a b="$PropertyPath(Name)">lost $propertyPath(Name) lost</a>)~",
         R"(<a b="A&amp;B">A&amp;B</a>)"},
        {"<a>$propertyPath(Missing)</a><b>5$ (net</b>", "<a/><b>5$ (net</b>"},
        {R"~(<a b="$other(Name)"/><c b="$propertyPath()"/><d/>)~", "<d/>"},
        {R"(<a>$propertyPath(Hostile)</a><b zrcm:propertyPath="Name"/>)", "<a>$propertyPath(Name)</a>"},
        {R"(<a zrcm:propertyPath="Tree"/><a zrcm:propertyPath="Tree"/>)",
         "<t><n>A&amp;B</n></t><t><n>A&amp;B</n></t>"},
    };
    for (const auto& [body, expected] : cases) {
        ScriptedSOAP soap(Call("Other", body));
        soap.framework.Set("Name", CZRVariant("A&B"));
        // A value that looks like a placeholder is inserted as text and not expanded a second
        // time.
        soap.framework.Set("Hostile", CZRVariant("$propertyPath(Name)"));
        // Placeholders inside an inserted document are filled too. The reference to Tree within
        // Tree is dropped, which ends the recursion, yet two references side by side are both
        // filled.
        soap.framework.Set(
            "Tree",
            Document(R"(<t><n>$propertyPath(Name)</n><self xmlns:zrcm="c" zrcm:propertyPath="Tree"/></t>)"));
        EXPECT_EQ(soap.Run(), "");
        EXPECT_TRUE(Holds(Request(soap), "<env:Body>" + expected + "</env:Body>"));
    }
}

TEST(SOAPEnvelope, CarriesFilesInAPackage)
{
    ScriptedSOAP soap(Call("SetFile", "<zrws:SetFile/>"));
    for (const std::string name : {"one", "two"}) {
        CZRMemoryStream& file = soap.streams.Create(name + ".bin");
        // The literal is split because the e after \xA9 is a hexadecimal digit and would be read
        // as part of the escape.
        file.SetPath("Donn\xC3\xA9"
                     "es-1");
        file.Open(ZR_OPEN_WRITE);
        // 0xFF cannot occur in UTF-8, so finding it in the request shows that file content travels
        // as raw bytes in a part of its own.
        file.WriteText("\xFF" + name);
    }
    EXPECT_EQ(soap.Run(), "");
    EXPECT_TRUE(Holds(Request(soap), "</env:Body><FileInfo><File><Donn"));
    // The href has to name the content-id of the part with the file's bytes; the second file has
    // 00000003 in both places.
    EXPECT_TRUE(Holds(Request(soap), R"(es-1 name="two.bin"><xop:Include href="cid:00000003"/></Donn)"));
    EXPECT_TRUE(Holds(Request(soap), "content-id: <00000001>\r\n\r\n\xFFone\r\n--"));
    EXPECT_TRUE(Holds(Request(soap), "content-id: <00000003>\r\n\r\n\xFFtwo\r\n--"));

    // The path becomes an element name, so one that is not a valid XML name is refused rather than
    // escaped.
    for (const char* pPath : {"", "1st", "a><Injected", "a b", "a\xFF"}) {
        soap.streams.begin()->SetPath(pPath);
        EXPECT_EQ(soap.Run(), "EZRInvalidParamException") << pPath;
    }
}

TEST(SOAPEnvelope, CarriesSharedDataAsText)
{
    ScriptedSOAP soap(Call("TransferWithData", kTransferBody));
    soap.SetConst("share", "1");
    soap.framework.params.GetParam("targetInfoProtocol", true)->SetString("Local");
    soap.framework.params.GetParam("commandInfo", true)->SetString("ExecGetStatus");
    soap.framework.Target().SetShareName("Office");
    // With no portInfo parameter the port is taken from the target: 0x8000 is written as 32768.
    soap.framework.Target().SetUseProtocol(0x8000);
    EXPECT_EQ(soap.Run("\t<"), "");
    EXPECT_TRUE(Holds(Request(soap), "<Target>Local:Office</Target><Port>32768</Port>"
                                     "<Request>ExecGetStatus</Request><Data>\t&lt;</Data>"));

    // Complete sequences of three and four bytes are valid UTF-8 and pass.
    EXPECT_EQ(soap.Run("\xE2\x82\xAC\xF0\x9F\x96\xA8"), "");
    using namespace std::string_view_literals;
    // Data sent as text must be UTF-8 that XML can hold. Refused are a zero byte, a control
    // character other than white space, a lone continuation byte, a sequence cut short, an
    // overlong form and a surrogate.
    for (const auto binary : {"a\0b"sv, "\x01"sv, "\x80"sv, "\xE2\x82"sv, "\xC0\xAF"sv, "\xED\xA0\x80"sv})
        EXPECT_EQ(soap.Run(binary), "EZRInvalidParamException") << testing::PrintToString(binary);
}

TEST(SOAPEnvelope, CarriesSharedDataInAPackage)
{
    ScriptedSOAP soap(Call("TransferWithData", kTransferBody));
    soap.SetConst("share", "true");
    // With mime set the data leaves the envelope: Data holds a reference, and the bytes follow as
    // base64 in a separate part, abc as YWJj.
    soap.SetConst("mime", "true");
    soap.framework.params.GetParam("portInfo", true)->SetInt(161);
    EXPECT_EQ(soap.Run("abc"), "");
    EXPECT_TRUE(Holds(Request(soap),
                      R"(<Target/><Port>161</Port><Request/><Data><xop:Include href="cid:00000001"/>)"));
    EXPECT_TRUE(Holds(Request(soap), "content-id: cid:00000001\r\ncontent-transfer-encoding: base64\r\n"
                                     "content-type: text/plane\r\n\r\nYWJj\r\n"));

    // Without data no package is made, so this second request starts with the XML declaration
    // instead of a MIME header.
    EXPECT_EQ(soap.Run(""), "");
    EXPECT_TRUE(soap.requests.at(1).starts_with("<?xml"));
}

TEST(SOAPEnvelope, IsNotSentForAFaultyDefinition)
{
    // The first two definitions have nothing to send. Sharing does not go with GetData, even if
    // the body has the elements for it, and TransferWithData needs the elements it fills to be
    // present in the body.
    const std::tuple<std::string, const char*, std::string_view> cases[] = {
        {R"(<RPC name="A"/>)", "false", "EZRInvalidParamException"},
        {R"(<RPC name="A" rpcCommand="Command"/>)", "false", "EZRInvalidParamException"},
        {Call("GetData", kTransferBody), "true", "EZRInvalidParamException"},
        {Call("TransferWithData", "<Target/>"), "true", "EZRNullObjectException"},
    };
    for (const auto& [definition, pShare, failure] : cases) {
        ScriptedSOAP soap(definition);
        soap.SetConst("share", pShare);
        EXPECT_EQ(soap.Run(), failure) << definition;
        // The failure has to come before the HTTP instance is called, so that no partial request
        // goes out.
        EXPECT_TRUE(soap.requests.empty());
    }
}

} // namespace
} // namespace zrcm
