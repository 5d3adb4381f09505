#include "foundation/stream/ZRFileStream.h"
#include "foundation/stream/ZRMemoryStream.h"
#include "support/Failures.h"
#include "xml/XmlTestSupport.h"
#include "xml/parser/PXP_Types.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using test::Parse;
using test::Repeat;
using test::Xml;

uint32_t ParserErrorOf(std::string_view text)
{
    const ZRFailure failure = ZRTry("test", [&] { Parse(text); });
    const auto* pXml = ZRAs<EZRXmlException>(failure);
    EXPECT_TRUE(!failure || (pXml && pXml->GetXmlErrorCode() == EZRXmlException::kParserFailed)) << text;
    return pXml ? pXml->GetParserErrorCode() : 0;
}

std::string Attributes(std::string_view name, size_t count)
{
    std::string attributes;
    while (count-- > 0)
        attributes += " " + std::string(name) + std::to_string(count) + "='u'";
    return attributes;
}

TEST(XmlLoad, BuildsTheTree)
{
    const auto document = Parse("<?xml version='1.0'?><!DOCTYPE r><!--a--> <r k='1' xmlns:p='u'> "
                                "<p:c p:k='2' xmlns:q='v'/><d k='' xmlns=''/></r><?pi?><!--b-->");
    EXPECT_EQ(Xml(document.get()), R"(<?xml version="1.0"?><!--a--><r xmlns:p="u" k="1"> )"
                                   R"(<p:c xmlns:q="v" p:k="2"/><d xmlns="" k=""/></r><!--b-->)");
    const CZRXmlElement* pChild = document->GetElementByPath("r/d");
    EXPECT_EQ(pChild->GetParentNode()->GetParentNode(), document.get());
    EXPECT_EQ(pChild->GetOwnerDocument(), document.get());

    document->LoadText("<a/>");
    EXPECT_EQ(Xml(document.get()), R"(<?xml version="1.0" encoding="utf-8"?><a/>)");
}

TEST(XmlLoad, JoinsPiecesAndCdataIntoOneNode)
{
    const std::string longText = Repeat("\u20AC", 30000);
    const auto document =
        Parse("<a>" + longText + "<![CDATA[<b>]]>&amp;<!--" + longText + "--><![CDATA[]]></a>");
    const CZRXmlElement& root = *document->GetDocumentElement();
    ASSERT_EQ(root.GetChildNodes()->GetLength(), 2);
    EXPECT_TRUE(root.GetText() == longText + "<b>&");
    EXPECT_TRUE(root.GetChildNodes()->Item(1)->GetNodeValue() == longText);
}

TEST(XmlLoad, RefusesMalformedDocuments)
{
    for (const std::string_view text : {
             "",
             " ",
             "<!--c-->",
             "x<a/>",
             "<a/>x",
             "<a/><b/>",
             "<a/></a>",
             "</a>",
             "<a></b>",
             "<a></ab>",
             "<>",
             "<:a/>",
             "<a/ >",
             "<a b/>",
             "<a b=1/>",
             "<a ='1'/>",
             "<a b='1'c='2'/>",
             "<a b='1' b='2'/>",
             "<a b='<'/>",
             "<a b='&amp'/>",
             "<a>&amp</a>",
             "<p:a/>",
             "<a xmlns='u' p:b='1'/>",
             "<p:a xmlns:p='u'></a>",
             "<a><b xmlns:p='u'/><p:c/></a>",
             "<a xmlns:xmlp='u'/>",
             "<![CDATA[x]]><a/>",
             "<a><![cdata[x]]></a>",
             "<a><!-x--></a>",
             "<a><!DOCTYPE a></a>",
             "<a/><!DOCTYPE a>",
             "<!DOCTYPE a><!DOCTYPE a><a/>",
             "<!DOCTYPEa><a/>",
             "<?><a/>",
             "<?xml?><a/>",
             "<?xml-stylesheet x?><a/>",
             "<?xml version=''?><a/>",
             "<?xml encoding='utf-8' version='1.0'?><a/>",
             "<?xml version='1.0' version='1.0'?><a/>",
             "<?xml version='1.0'encoding='utf-8'?><a/>",
             "<p:12345678901234567:a/>",
         })
        EXPECT_EQ(ParserErrorOf(text), PXP_SYNTAX_ERROR) << text;

    const std::string whole = "<?xml version='1.0' encoding='utf-8' standalone='no'?><!DOCTYPE a [x]><?p?>"
                              "<a b='&lt;'><!--c--><![CDATA[d]]>&amp;<e/></a>";
    for (size_t size = 0; size <= whole.size(); ++size)
        EXPECT_EQ(ParserErrorOf(whole.substr(0, size)), size < whole.size() ? PXP_SYNTAX_ERROR : 0) << size;
}

TEST(XmlLoad, AcceptsEachLimitAndRefusesOneMore)
{
    struct Limit
    {
        size_t most;
        std::string (*document)(size_t);
    };
    const Limit limits[] = {
        {100, [](size_t n) { return Repeat("<a>", n) + Repeat("</a>", n); }},
        {32, [](size_t n) { return "<a" + Attributes("b", n) + "/>"; }},
        {12,
         [](size_t n) {
             return "<a" + Attributes("xmlns:p", 20) + "><b" + Attributes("xmlns:q", n) + "/></a>";
         }},
        {32, [](size_t n) { return "<" + Repeat("a", n) + "/>"; }},
        {16, [](size_t n) { return "<" + Repeat("p", n) + ":a xmlns:" + Repeat("p", 16) + "='u'/>"; }},
        {16, [](size_t n) { return "<a xmlns:" + Repeat("p", n) + "='u'/>"; }},
        {128, [](size_t n) { return "<a xmlns='" + Repeat("u", n) + "'/>"; }},
        {510, [](size_t n) { return "<a b='' " + Repeat("c", n) + "=''/>"; }},
        {1024, [](size_t n) { return "<a b='" + Repeat("v", n) + "'/>"; }},
        {1021, [](size_t n) { return "<a b='" + Repeat("v", n) + "&#x20AC;'/>"; }},
        {0, [](size_t n) { return "<a b='" + Repeat("v", 1024) + "'" + Repeat(" c=''", n) + "/>"; }},
    };
    for (const auto& [most, document] : limits) {
        EXPECT_EQ(ParserErrorOf(document(most)), PXP_NO_ERROR) << document(most);
        EXPECT_EQ(ParserErrorOf(document(most + 1)), PXP_BUFFER_OVERFLOW_ERROR) << document(most + 1);
    }
    EXPECT_EQ(ParserErrorOf("<?xml version='1.0000000'?><a/>"), PXP_BUFFER_OVERFLOW_ERROR);
    EXPECT_EQ(ParserErrorOf("<?xml version='1.0' encoding='windows-12520'?><a/>"), PXP_BUFFER_OVERFLOW_ERROR);
}

TEST(XmlLoad, SaysWhereItFailedAndKeepsWhatItRead)
{
    const std::string text =
        "<?xml version='1.0'\nencoding='Shift_JIS'?><a>" + Repeat("\n", 5000) + "<b>x</c>\n</a>\n";
    CZRMemoryStream stream(ZRAsBytes(text));
    stream.SetName("request");
    CZRXmlDocument document;
    const ZRFailure failure = ZRTry("test", [&] { document.Load(stream); });

    ASSERT_TRUE(ZRAs<EZRXmlException>(failure));
    EXPECT_EQ(
        failure->ToString().View(),
        "EZRXmlException: Xml error code=5 : Parser error code=1(PXP_SYNTAX_ERROR) : request : <b>x</b>");
    EXPECT_EQ(ZRAs<EZRXmlException>(failure)->GetDocumentLine(), 5002);
    EXPECT_EQ(Xml(document.GetElementByPath("a/b")), "<b>x</b>");
    EXPECT_TRUE(stream.IsOpen());
}

TEST(XmlLoad, ClosesWhatItOpenedOnEveryPath)
{
    CZRXmlDocument document;
    const std::pair<std::string_view, uint32_t> cases[] = {
        {"<a/>", 0},
        {"<a>", EZRXmlException::kParserFailed},
        {"<?xml version='1.1'?><a/>", EZRXmlException::kBadVersion},
    };
    for (const auto& [text, code] : cases) {
        CZRMemoryStream stream(ZRAsBytes(text));
        stream.Close();
        EXPECT_EQ(test::XmlErrorOf([&] { document.Load(stream); }), code) << text;
        EXPECT_FALSE(stream.IsOpen()) << text;
    }

    CZRFileStream missing("missing.xml");
    EXPECT_TRUE(test::Raises<EZROpenException>([&] { document.Load(missing); }));
}

} // namespace
} // namespace zrcm
