/*
 * Runs the SOAP module against scripted responses and checks three outlets: the text that Run
 * returns, the requests that were sent, and what reached the target's properties or the received
 * files. Call writes the definitions, with a reply template inside, while Package and Parts write
 * the multipart answers. Run returns empty text on success and otherwise the failure's text, which
 * starts with the exception's class name. A ScriptedSOAP keeps its requests and properties from
 * one Run to the next, so a test that runs it repeatedly must clear or count them.
 */
#include "ScriptedSOAP.h"
#include "framework/definitions/ZRDefineFormatException.h"

namespace zrcm {
namespace {

using test::ScriptedSOAP;

std::string Call(const std::string& name, const std::string& command, const std::string& result = {})
{
    // The result goes in as raw XML, so it must be well formed. Its values name the target
    // properties that the reply is copied to.
    return "<RPC name='" + name + "' rpcCommand='" + command +
           "'><Send><env:Body><Data/></env:Body></Send><Reply><env:Body><zrws:GetFileResponse><zrws:Result>" +
           result + "</zrws:Result></zrws:GetFileResponse></env:Body></Reply></RPC>";
}

// Parts repeats the boundary b and the root id by hand, so a change here must be made there too.
const std::string kPackageType = "Multipart/Related; start=root; boundary=b";

// The body of a package with one content, the bytes "abc".
std::string Parts(const std::string& envelope, const std::string& contentID)
{
    // YWJj is the Base64 form of abc. The envelope is the part that the start parameter names.
    return "--b\r\ncontent-id: root\r\n\r\n" + envelope + "\r\n--b\r\ncontent-id: " + contentID +
           "\r\n\r\nYWJj\r\n--b--";
}

std::string Package(const std::string& envelope, const std::string& contentID)
{
    return "content-type: " + kPackageType + "\r\nmime-version: 1.0\r\n\r\n" + Parts(envelope, contentID);
}

std::string ErrorResult(int32_t code)
{
    // Raising the real exception keeps the expected text in step with its formatting. The cast
    // turns -1 into 4294967295.
    return test::FailureText(
        [&] { ZRRaise<EZRErrorResultException>("test", "SOAP", static_cast<uint32_t>(code)); });
}

TEST(SOAPModule, CountsTheCallsOfAList)
{
    ScriptedSOAP soap(R"(<RPC name="Request"/><packetlist name="Request"/>)");
    const CZRModule* pModule = soap.framework.Controller().GetModuleStaticLibrary("ZRMDSOAP");
    EXPECT_EQ(pModule->getPacketCount("Request"), 2);
    // List names are case-sensitive: another spelling counts as an unknown list and gives 0, not a
    // failure.
    EXPECT_EQ(pModule->getPacketCount("request"), 0);
}

TEST(SOAPModule, RefusesANameThatIsDefinedTwice)
{
    // Construction and run are both inside the lambda, so the test holds whichever of them raises.
    // The two RPC elements clash because neither has a name.
    for (const char* pDefinitions : {"<RPC/><RPC/>", R"(<PacketList name="Request"/>)"})
        EXPECT_TRUE(test::Raises<EZRDefineFormatException>([&] { ScriptedSOAP(pDefinitions).Run(); }))
            << pDefinitions;
}

TEST(SOAP, RunsOnlyARequestForAKnownList)
{
    ScriptedSOAP soap(Call("B", "Other"));
    EXPECT_TRUE(soap.Run("", "request").starts_with("EZRUnsupportedException"));
    // An unknown list in the options ends the run quietly, with no request, even for the method
    // that was refused just before.
    soap.options.packetListName = "Unknown";
    EXPECT_EQ(soap.Run("", "request"), "");
    EXPECT_TRUE(soap.requests.empty());

    soap.options.packetListName = "";
    EXPECT_EQ(soap.Run(), "") << "the method names the list";
    EXPECT_EQ(soap.requests.size(), 1U);
}

TEST(SOAP, EndsTheListAtAFailureAndLeavesTheTargetAlone)
{
    const auto fault = [](const std::string& value) {
        return ScriptedSOAP::Envelope("<env:Fault><env:Code><env:Value>" + value +
                                      "</env:Value></env:Code></env:Fault>");
    };
    // A code must be a plain number in the expected place: "00", a word, or a 0 outside a result
    // all become -1. Malformed XML and an empty response fail earlier with their own classes, and
    // for those two only the class name is compared.
    const std::pair<std::string, std::string> cases[] = {
        {ScriptedSOAP::Result("17"), ErrorResult(17)},
        {ScriptedSOAP::Result("00"), ErrorResult(-1)},
        {fault("env:Sender"), ErrorResult(-1)},
        {ScriptedSOAP::Envelope("<zrws:Code>0</zrws:Code>"), ErrorResult(-1)},
        {"<html/>", ErrorResult(-1)},
        {"<cut", "EZRXmlException"},
        {"", "EZRCommunicationException"},
    };
    ScriptedSOAP soap(Call("A", "Other", "<zrws:Code>Code</zrws:Code>") + Call("B", "Other"));
    for (const auto& [response, expected] : cases) {
        soap.responses = {response};
        // Requests pile up over the runs. After clearing, a count of 1 proves that call B was not
        // sent once A had failed.
        soap.requests.clear();
        EXPECT_EQ(soap.Run().substr(0, expected.size()), expected) << response;
        EXPECT_EQ(soap.requests.size(), 1U) << response;
        EXPECT_EQ(soap.framework.Text("Code"), "<missing>") << response;
    }

    // A fault whose code is 0 passes as success. The requests are not cleared here, so 3 is the
    // one left by the last case plus A and B.
    soap.responses = {fault("0")};
    EXPECT_EQ(soap.Run(), "") << "only the code counts";
    EXPECT_EQ(soap.requests.size(), 3U);
}

TEST(SOAP, CopiesAReplyAsItsTemplateSays)
{
    // Template values are property paths, and blanks around them are ignored. A value that is no
    // valid path, such as a..b, is skipped without failing the call.
    ScriptedSOAP soap(
        Call("A", "Other",
             R"(<Item id=" Item.Id " Unit="Item.Unit"> Item.Text </Item><Bad>a..b</Bad><Long>Long</Long>)"
             R"(<Tree zrcm:propertyPath="Tree" zrcm:tagName="Renamed"/>)"));
    const std::string longText(40'000, 'x');
    // ITEM still matches the Item template and, coming last, overwrites the first item. Attribute
    // names do need the same case, so unit does not fill Unit. The comment inside the text is
    // dropped and its two halves are joined to "last".
    soap.responses = {ScriptedSOAP::Result("0", R"(<Bad>1</Bad><Item id="1">first</Item>)"
                                                R"(<ITEM id="2" unit="mm">la<!-- -->st</ITEM>)"
                                                R"(<Tree a="b"><Leaf/></Tree><Long>)" +
                                                    longText + "</Long>")};
    EXPECT_EQ(soap.Run(), "");
    EXPECT_EQ(soap.framework.Text("Item.Id"), "2");
    EXPECT_EQ(soap.framework.Text("Item.Text"), "last");
    EXPECT_EQ(soap.framework.Text("Item.Unit"), "<missing>");
    // Comparing inside EXPECT_TRUE keeps a failure from printing 40,000 characters twice.
    EXPECT_TRUE(soap.framework.Text("Long") == longText);

    CZRXmlDocument expected;
    expected.LoadText(R"(<Renamed a="b"><Leaf/></Renamed>)");
    EXPECT_TRUE(ZRReadProperty(&soap.framework.Target(), "Tree").GetXmlDocument()->IsEqualNode(&expected));
}

TEST(SOAP, KeepsOnlyTheNamesOfReceivedFiles)
{
    // Neither entry yields a file: the first refers to a content that the package lacks, the
    // second to none at all.
    std::string files = R"(<F name="absent"><xop:Include href="cid:00000009"/></F><F name="bare"/>)";
    // The first three paths shrink to one, two and three, with slash, backslash and drive colon
    // all ending the folder part. The last three leave no usable name and are dropped.
    for (const std::string path : {"/etc/one", "..\\..\\two", "C:three", "a/..", ".", "folder/"})
        files += "<F name='" + path + "'><xop:Include href='cid:00000001'/></F>";
    ScriptedSOAP soap(Call("A", "GetFile"));
    // The content id has angle brackets and the cid references do not, yet they match. Several
    // files may share one content.
    soap.responses = {Package(ScriptedSOAP::Result("0", "<zrws:Return><FileInfo><File>" + files +
                                                            "</File></FileInfo></zrws:Return>"),
                              "<00000001>")};
    EXPECT_EQ(soap.Run(), "");

    std::string received;
    for (const CZRMemoryStream& file : soap.streams)
        received.append(file.GetName()).append("=").append(ZRAsText(file.GetBytes())).append(" ");
    EXPECT_EQ(received, "one=abc two=abc three=abc ");
}

TEST(SOAP, NeverPassesOffEarlierDataAsATransfersAnswer)
{
    const std::string pattern = "<Reply>Share.Reply</Reply><Data>Share.Data</Data>";
    // Both calls write to the same two properties, so values left by A could be mistaken for B's
    // answer.
    ScriptedSOAP soap(Call("A", "TransferWithData", pattern) + Call("B", "TransferWithData", pattern));
    soap.SetConst("share", "true");
    const std::string good = ScriptedSOAP::Result("0", "<Reply>0</Reply><Data>href=id</Data>");

    // The second package has its type in the HTTP header only.
    soap.framework.Set("contentType", CZRVariant(CZRString(kPackageType)));
    soap.responses = {Package(good, "id"), Parts(good, "id")};
    EXPECT_EQ(soap.Run(), "");
    EXPECT_EQ(soap.received, "abc");

    // B's answer lacks something in each case: a content with that id, the href prefix, the data,
    // or the reply code. A's complete answer must not fill the gap.
    for (const char* pResult :
         {"<Reply>0</Reply><Data>href=other</Data>", "<Reply>0</Reply><Data>ref=id</Data>",
          "<Reply>0</Reply>", "<Data>href=id</Data>"}) {
        soap.responses = {Package(good, "id"), Package(ScriptedSOAP::Result("0", pResult), "id")};
        EXPECT_EQ(soap.Run(), ErrorResult(-1)) << pResult;
        EXPECT_EQ(soap.received, "") << pResult;
    }
}

} // namespace
} // namespace zrcm
