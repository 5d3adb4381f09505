/*
 * Tests loading: the tree that comes out, text in several encodings, malformed input, size limits,
 * error reports and the state of the stream afterwards. Short texts go through Parse, and
 * ParserErrorOf reduces a load to its parser error code, with 0 for success. Longer inputs are
 * generated by Repeat, Attributes and Encode, so that limits are hit exactly and characters fall
 * across read boundaries. The external tool xmllint checks what the library saves.
 */
#include "foundation/stream/ZRFileStream.h"
#include "foundation/stream/ZRMemoryStream.h"
#include "support/Failures.h"
#include "support/Lab.h"
#include "xml/XmlTestSupport.h"
#include "xml/parser/PXP_Types.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zrcm {
namespace {

using namespace std::string_view_literals;
using test::Parse;
using test::Repeat;
using test::Xml;

// A failure of another type, or an XML error other than kParserFailed, also fails the calling
// test, so a returned 0 cannot hide it.
uint32_t ParserErrorOf(std::string_view text)
{
    const ZRFailure failure = ZRTry("test", [&] { Parse(text); });
    const auto* pXml = ZRAs<EZRXmlException>(failure);
    EXPECT_TRUE(!failure || (pXml && pXml->GetXmlErrorCode() == EZRXmlException::kParserFailed)) << text;
    return pXml ? pXml->GetParserErrorCode() : 0;
}

// Numbers the names downwards to keep them distinct, since duplicates are a syntax error: ("b", 3)
// gives b2, b1 and b0.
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
    // The DOCTYPE, the processing instruction and the space outside the root are dropped, while
    // the space inside the root is kept. Namespace declarations move in front of the other
    // attributes.
    EXPECT_EQ(Xml(document.get()), R"(<?xml version="1.0"?><!--a--><r xmlns:p="u" k="1"> )"
                                   R"(<p:c xmlns:q="v" p:k="2"/><d xmlns="" k=""/></r><!--b-->)");
    const CZRXmlElement* pChild = document->GetElementByPath("r/d");
    EXPECT_EQ(pChild->GetParentNode()->GetParentNode(), document.get());
    EXPECT_EQ(pChild->GetOwnerDocument(), document.get());

    // Text without a declaration gets a default one.
    document->LoadText("<a/>");
    EXPECT_EQ(Xml(document.get()), R"(<?xml version="1.0" encoding="utf-8"?><a/>)");
}

TEST(XmlLoad, JoinsPiecesAndCdataIntoOneNode)
{
    // The sign takes three bytes in UTF-8, so this is 90,000 bytes of text.
    const std::string longText = Repeat("\u20AC", 30000);
    const auto document =
        Parse("<a>" + longText + "<![CDATA[<b>]]>&amp;<!--" + longText + "--><![CDATA[]]></a>");
    const CZRXmlElement& root = *document->GetDocumentElement();
    // Text, CDATA and the entity form one node and the comment is the second. The empty CDATA
    // section after the comment adds none.
    ASSERT_EQ(root.GetChildNodes()->GetLength(), 2);
    // Comparing inside EXPECT_TRUE keeps the long text out of a failure message.
    EXPECT_TRUE(root.GetText() == longText + "<b>&");
    EXPECT_TRUE(root.GetChildNodes()->Item(1)->GetNodeValue() == longText);
}

// A character that is not ASCII, in the three encodings that have it.
struct Character
{
    std::string_view utf8;
    std::string_view shiftJis;
    std::string_view eucJp;
};

// Every entry takes three bytes in UTF-8, which Encode relies on. In Shift_JIS they take one or
// two, in EUC-JP two.
constexpr Character kCharacters[] = {
    {"\u8868", "\x95\x5C", "\xC9\xBD"},
    {"\uFF71", "\xB1", "\x8E\xB1"},
    {"\u2460", "\x87\x40", "\xAD\xA1"},
};

enum class Form { Utf8, Utf16LE, Utf16BE, ShiftJis, EucJp };

// A text of ASCII and the characters above, from UTF-8 into another form.
std::string Encode(std::string_view utf8, Form form)
{
    std::string encoded;
    while (!utf8.empty()) {
        // A first byte below 0x80 is a whole ASCII character; anything else is taken as three
        // bytes.
        const std::string_view character = utf8.substr(0, static_cast<uint8_t>(utf8[0]) < 0x80 ? 1 : 3);
        utf8.remove_prefix(character.size());
        // For ASCII this finds nothing, and known is then not used. A non-ASCII character that is
        // missing from the table must not be encoded as Shift_JIS or EUC-JP.
        const auto* const known = std::ranges::find(kCharacters, character, &Character::utf8);
        const auto byte = [&](size_t index) {
            return static_cast<uint32_t>(static_cast<uint8_t>(character[index]));
        };
        // Joins the payload bits of the three bytes: E2 91 A0 gives 0x2000 | 0x0440 | 0x0020 =
        // 0x2460. Such values fit one UTF-16 unit, so no surrogates are needed.
        const uint32_t unit = character.size() == 1
                                  ? byte(0)
                                  : (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        // The unit 0x2460 splits into 0x24 and 0x60, written as 60 24 in little-endian order and
        // 24 60 in big-endian order.
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit);
        switch (form) {
        case Form::Utf8: encoded += character; break;
        case Form::Utf16LE: encoded += {low, high}; break;
        case Form::Utf16BE: encoded += {high, low}; break;
        case Form::ShiftJis: encoded += character.size() == 1 ? character : known->shiftJis; break;
        case Form::EucJp: encoded += character.size() == 1 ? character : known->eucJp; break;
        }
    }
    return encoded;
}

TEST(XmlLoad, ReadsOneDocumentAlikeInEveryEncoding)
{
    // The declared name, the byte order mark and the form of the bytes. Just the two UTF-16
    // entries have a mark.
    const std::tuple<std::string_view, std::string_view, Form> kEncodings[] = {
        {"utf-8", "", Form::Utf8},
        {"UTF-16", "\xFF\xFE", Form::Utf16LE},
        {"UTF-16", "\xFE\xFF", Form::Utf16BE},
        {"Shift_JIS", "", Form::ShiftJis},
        {"EUC-JP", "", Form::EucJp},
    };
    // Elements of ever other lengths, so that the reads end inside characters of every size.
    std::string body = "<r>";
    for (size_t element = 0; element < 3000; ++element) {
        std::string characters;
        // The elements hold one to seven characters in turn, with x at even places and a table
        // entry at odd ones.
        for (size_t index = 0; index <= element % 7; ++index)
            characters += index % 2 == 0 ? "x" : kCharacters[(element + index) % std::size(kCharacters)].utf8;
        body += "<e a='" + characters + "'>" + characters + "</e>";
    }
    body += "</r>";

    const auto expected = Parse(body);
    for (const auto& [encoding, mark, form] : kEncodings) {
        const std::string declaration = "<?xml version='1.0' encoding='" + std::string(encoding) + "'?>";
        const std::string text = std::string(mark) + Encode(declaration + body, form);
        CZRMemoryStream stream(ZRAsBytes(text));
        CZRXmlDocument loaded;
        loaded.Load(stream);
        EXPECT_EQ(loaded.GetEncoding().View(), encoding);
        // Compares from the root down, because the declarations differ.
        EXPECT_TRUE(loaded.GetDocumentElement()->IsEqualNode(expected->GetDocumentElement())) << encoding;

        // A second parser has to accept the saved bytes, which shows that they agree with the
        // encoding that they declare.
        const auto peer = test::Lab().Run({"xmllint", "--noout", "-"}, loaded.SaveText());
        EXPECT_EQ(peer.status, 0) << encoding << ": " << peer.errors;
    }
}

TEST(XmlLoad, RefusesMalformedDocuments)
{
    // The last text needs its sv suffix: built from a plain pointer, the view would end at the
    // null character and test "<a>" instead.
    for (const std::string_view text : std::initializer_list<std::string_view>{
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
             "< />",
             "<r>< /></r>",
             "<:a/>",
             "<a xmlns:p='u'><p:/></a>",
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
             "<a>\0</a>"sv,
         })
        EXPECT_EQ(ParserErrorOf(text), PXP_SYNTAX_ERROR) << text;

    // Holds most constructs once, so that cutting it at each length stops the parser inside every
    // one of them. Any shorter piece, the empty one included, must fail, and just the full text
    // may pass.
    const std::string whole = "<?xml version='1.0' encoding='utf-8' standalone='no'?><!DOCTYPE a [x]><?p?>"
                              "<a b='&lt;'><!--c--><![CDATA[d]]>&amp;<e/></a>";
    for (size_t size = 0; size <= whole.size(); ++size)
        EXPECT_EQ(ParserErrorOf(whole.substr(0, size)), size < whole.size() ? PXP_SYNTAX_ERROR : 0) << size;
}

TEST(XmlLoad, AcceptsEachLimitAndRefusesOneMore)
{
    struct Limit
    {
        // The largest n that loads; the text made for n + 1 has to overflow.
        size_t most;
        std::string (*document)(size_t);
    };
    // Each text exceeds one limit at a time. Where the element's prefix grows, the declared prefix
    // stays at 16, so it matches at the limit. The reference &#x20AC; counts as its three UTF-8
    // bytes, hence 1021 + 3 = 1024. In the last entry one value already fills 1024 bytes, and a
    // further attribute overflows even though it is empty.
    const Limit limits[] = {
        {100, [](size_t n) { return Repeat("<a>", n) + Repeat("</a>", n); }},
        {32, [](size_t n) { return "<a" + Attributes("b", n) + "/>"; }},
        {12,
         [](size_t n) {
             // Declarations of outer elements still count: 20 outside and 12 inside make 32.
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
    // The declaration has limits of its own: a version of 9 characters and an encoding name of 13
    // are too long.
    EXPECT_EQ(ParserErrorOf("<?xml version='1.0000000'?><a/>"), PXP_BUFFER_OVERFLOW_ERROR);
    EXPECT_EQ(ParserErrorOf("<?xml version='1.0' encoding='windows-12520'?><a/>"), PXP_BUFFER_OVERFLOW_ERROR);
}

TEST(XmlLoad, SaysWhereItFailedAndKeepsWhatItRead)
{
    const std::string text =
        "<?xml version='1.0'\nencoding='Shift_JIS'?><a>" + Repeat("\n", 5000) + "<b>x</c>\n</a>\n";
    CZRMemoryStream stream(ZRAsBytes(text));
    // The name comes back in the error message.
    stream.SetName("request");
    CZRXmlDocument document;
    const ZRFailure failure = ZRTry("test", [&] { document.Load(stream); });

    ASSERT_TRUE(ZRAs<EZRXmlException>(failure));
    EXPECT_EQ(
        failure->ToString().View(),
        "EZRXmlException: Xml error code=5 : Parser error code=1(PXP_SYNTAX_ERROR) : request : <b>x</b>");
    EXPECT_EQ(ZRAs<EZRXmlException>(failure)->GetDocumentLine(), 5002);
    // What was read before the error stays in the document, including the element that was still
    // open.
    EXPECT_EQ(Xml(document.GetElementByPath("a/b")), "<b>x</b>");
    // The caller had opened this stream, so Load leaves it open even after a failure.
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
        // Load finds the stream closed and has to open it itself, so it also has to close it,
        // whether it succeeds or fails in the parser or over the version.
        stream.Close();
        EXPECT_EQ(test::XmlErrorOf([&] { document.Load(stream); }), code) << text;
        EXPECT_FALSE(stream.IsOpen()) << text;
    }

    CZRFileStream missing("missing.xml");
    // A file that cannot be opened raises the stream's own exception, not an XML error.
    EXPECT_TRUE(test::Raises<EZROpenException>([&] { document.Load(missing); }));
}

} // namespace
} // namespace zrcm
