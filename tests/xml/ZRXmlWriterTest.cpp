#include "foundation/stream/ZRMemoryStream.h"
#include "support/Failures.h"
#include "support/Lab.h"
#include "xml/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace zrcm {
namespace {

using test::Parse;
using test::Xml;

const std::string kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";

class FullStream final : public CZRMemoryStream
{
public:
    void Write(ZRBytesView /*bytes*/) override { ZRRaise<EZRIOException>("test", "full", 0U); }
};

TEST(XmlSave, WritesCompactOrFormatted)
{
    const std::string compact = R"(<r k="v"><c>x</c><e/><!--n--><d><f/></d><m>a <b/> c</m><n><b/>t</n></r>)";
    const auto document = Parse(compact);
    EXPECT_EQ(document->SaveText().View(), kDeclaration + compact);

    document->SetFormatOutput(true);
    EXPECT_EQ(document->SaveText().View(),
              kDeclaration + "\r\n<r k=\"v\">\r\n\t<c>x</c>\r\n\t<e/>\r\n\t<!--n-->\r\n"
                             "\t<d>\r\n\t\t<f/>\r\n\t</d>\r\n\t<m>a<b/>c</m>\r\n\t<n><b/>t</n>\r\n"
                             "</r>\r\n");
    EXPECT_EQ(Xml(Parse("<p>\n\t<q/>\n</p>")->GetDocumentElement()), "<p>\n\t<q/>\n</p>");
    EXPECT_EQ(document->GetDocumentElement()->GetXml(true).View(), R"(<r k="v"/>)");
    EXPECT_EQ(document->GetXml(true).View(), kDeclaration);

    const CZRXmlElement* pNested = document->GetElementByPath("r/d");
    document->SetIndentUnit("  ");
    document->SetLineBreak("\n");
    EXPECT_EQ(Xml(pNested), "<d>\n  <f/>\n</d>\n");
    EXPECT_EQ(document->GetIndent(3).View(), "      ");
    document->SetWriteLineBreaks(false);
    EXPECT_EQ(Xml(pNested), "<d>  <f/></d>");
}

TEST(XmlSave, TrimsTextOnlyWhenFormatting)
{
    struct Case
    {
        bool format;
        bool trim;
        std::string_view text;
        std::string_view xml;
    };
    constexpr Case kCases[] = {
        {false, true, " x\n", "<a> x\n</a>"},         {false, true, "\n\t", "<a/>"},
        {true, true, "\x01 x y\r\x7F", "<a>x y</a>"}, {true, true, "  ", "<a></a>"},
        {true, false, "\n\t x \t\n", "<a> x </a>"},   {true, false, "\r\n\tx\t\r\n", "<a>\r\n\tx\t\r</a>"},
    };
    for (const auto& [format, trim, text, xml] : kCases) {
        const auto document = Parse("<a/>");
        document->SetFormatOutput(format);
        document->SetTrimText(trim);
        document->SetWriteLineBreaks(false);
        document->GetDocumentElement()->SetText(text);
        EXPECT_EQ(Xml(document->GetDocumentElement()), xml);
    }
}

TEST(XmlSave, EscapesOnlyInTheCallsThatAskForIt)
{
    const std::string escaped = R"(<a b="&quot;&apos;">1&lt;2&amp;3&gt;<!--<&--></a>)";
    const std::string plain = R"(<a b=""'">1<2&3><!--<&--></a>)";
    const auto document = Parse(escaped);
    const CZRXmlElement& root = *document->GetDocumentElement();
    EXPECT_EQ(document->SaveText().View(), kDeclaration + escaped);

    FullStream full;
    EXPECT_TRUE(test::Raises<EZRIOException>([&] { document->Save(full); }));
    EXPECT_FALSE(full.IsOpen());
    EXPECT_EQ(Xml(&root), plain);

    document->SetEscape(false);
    CZRMemoryStream stream(ZRAsBytes("old:"));
    document->Save(stream);
    root.Save(stream, true);
    EXPECT_EQ(ZRAsText(stream.GetBytes()), "old:" + kDeclaration + plain + escaped);

    root.WriteXml(stream);
    EXPECT_EQ(ZRAsText(stream.GetBytes()), plain);
    EXPECT_FALSE(stream.IsOpen());
}

TEST(XmlSave, DeclaresTheEncodingOfTheBytes)
{
    CZRXmlDocument empty;
    empty.SetFormatOutput(true);
    EXPECT_EQ(empty.SaveText().View(), kDeclaration);
    empty.SetVersion("");
    empty.SetEncoding("UTF-8");
    EXPECT_EQ(empty.SaveText().View(), R"(<?xml encoding="UTF-8"?>)");

    const auto document =
        Parse("<?xml version='1.0' encoding='Shift_JIS'?><a b='&lt;&quot;'>\x95\x5C&amp;</a>");
    EXPECT_EQ(document->GetEncoding().View(), "Shift_JIS");
    const auto peer = test::Lab().Run({"xmllint", "--xpath", "concat(/a/@b, /a)", "-"}, document->SaveText());
    EXPECT_EQ(peer.output, "<\"\u8868&\n") << peer.errors;
}

TEST(XmlSave, ServesSeveralThreadsAtOnce)
{
    const auto document = Parse("<a><b>&lt;</b></a>");
    document->SetFormatOutput(true);
    const CZRString escaped = document->SaveText();
    const CZRString plain = document->GetXml();

    const std::jthread saver([&] {
        for (int pass = 0; pass < 200; ++pass)
            ASSERT_EQ(document->SaveText().View(), escaped.View());
    });
    for (int pass = 0; pass < 200; ++pass)
        ASSERT_EQ(document->GetXml().View(), plain.View());
}

} // namespace
} // namespace zrcm
