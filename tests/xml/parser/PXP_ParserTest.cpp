#include "xml/parser/PXP_Parser.h"

#include "xml/XmlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zrcm {
namespace {

using namespace std::string_literals;
using test::Repeat;

// Gives at most `step` bytes a read, and `atEnd` after the last.
class Input final : public PXP_InputStream
{
public:
    explicit Input(std::string_view text, size_t step = SIZE_MAX, int32_t atEnd = 0)
        : m_rest(text),
          m_step(step),
          m_atEnd(atEnd)
    {}

    int32_t Read(std::span<uint8_t> buffer) override
    {
        const std::string_view piece = m_rest.substr(0, std::min(buffer.size(), m_step));
        std::ranges::copy(piece, buffer.begin());
        m_rest.remove_prefix(piece.size());
        return piece.empty() ? m_atEnd : static_cast<int32_t>(piece.size());
    }

private:
    std::string_view m_rest;
    size_t m_step;
    int32_t m_atEnd;
};

std::string Describe(const PXP_Parser& parser)
{
    const std::string piece = "(" + std::string(parser.GetText()) + (parser.IsContinued() ? ")+" : ")");
    switch (parser.GetEventType()) {
    case PXP_EVENT_XML_DECLARATION:
        return "xml(" + std::string(parser.GetVersion()) + "," + std::string(parser.GetEncoding()) + ")";
    case PXP_EVENT_START_TAG: {
        std::string tag = "<" + std::string(parser.GetName());
        for (int32_t index = 0; index < parser.GetAttributeCount(); ++index)
            tag.append(" ")
                .append(parser.GetAttributeName(index))
                .append("=")
                .append(parser.GetAttributeValue(index));
        return tag + ">";
    }
    case PXP_EVENT_END_TAG: return "</" + std::string(parser.GetName()) + ">";
    case PXP_EVENT_TEXT: return "text" + piece;
    case PXP_EVENT_COMMENT: return "comment" + piece;
    case PXP_EVENT_CDATA: return "cdata" + piece;
    case PXP_EVENT_PROCESSING_INSTRUCTION: return "pi";
    case PXP_EVENT_DOCTYPE: return "doctype";
    case PXP_EVENT_END_DOCUMENT: return ".";
    default: return "error" + std::to_string(parser.GetError());
    }
}

std::string Events(Input input, const PXP_Limits& limits = {})
{
    PXP_Parser parser;
    EXPECT_TRUE(parser.Setup(limits) && parser.SetInput(&input));
    std::string events;
    while (parser.HasNext()) {
        parser.Next();
        events += Describe(parser);
    }
    const PXP_Event last = parser.GetEventType();
    EXPECT_EQ(parser.Next(), last);
    return events;
}

struct Case
{
    std::string text;
    std::string events;
};

// The events must not depend on how the input is cut.
void ExpectEvents(std::initializer_list<Case> cases, const PXP_Limits& limits = {})
{
    for (const auto& [text, events] : cases) {
        for (const size_t step : {1, 2, 3, 5, 4096})
            EXPECT_EQ(Events(Input(text, step), limits), events) << text << ", " << step << " bytes a read";
    }
}

std::string Utf16(std::u16string_view text, std::endian order)
{
    std::string bytes;
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit);
        bytes += order == std::endian::big ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(PullParser, ReportsEveryConstruct)
{
    ExpectEvents({
        {"<?xml version = '1.0' encoding=\"utf-8\" ?>\n<!DOCTYPE a [<!ENTITY e '>'>] ><!--c--><a b = '1' c=\"\">"
         "x>y<e/><?p ?? >?><![CDATA[<&]]></a ><!--d--><?q?>\r\n",
         "xml(1.0,utf-8)doctypecomment(c)<a b=1 c=>text(x>y)<e></e>picdata(<&)</a>comment(d)pi."},
        {"<?xml version='1.0' standalone='yes' encoding='nonsense'?><a/>", "xml(1.0,)<a></a>."},
        {" <?xml version='9' encoding='nonsense'?><a/>", "pi<a></a>."},
        {"<a><!--x--y---><!----><![CDATA[]x]]y]]]></a>", "<a>comment(x--y-)comment()cdata(]x]]y])</a>."},
        {"<a xmlns:c='u'><b:c:d/></a>", "<a xmlns:c=u><d></d></a>."},
    });
}

TEST(PullParser, ResolvesReferencesAndLineEnds)
{
    ExpectEvents({
        {"<a>&lt;&gt;&amp;&apos;&quot;&#65;&#x41;&#0065;</a>", "<a>text(<>&'\"AAA)</a>."},
        {"<a>&#xE9;&#x20AC;&#x10FFFF;</a>", "<a>text(\u00E9\u20AC\U0010FFFF)</a>."},
        {"<a>&LT;&nbsp;&123456789012345&lt;</a>", "<a>text(&LT;&nbsp;&123456789012345<)</a>."},
        {"<a>1\r\n2\r3<!--\r\n--><![CDATA[\r\n]]></a>", "<a>text(1\n2\n3)comment(\r\n)cdata(\r\n)</a>."},
        {"<a b='1\r\n2\r3\n4\t5&#10;&apos;\"'/>", "<a b=1 2 3 4 5\n'\"></a>."},
    });
    for (const std::string number :
         {"X41", "", "x", "0", "1", "-65", "6x", "xD800", "xFFFE", "x110000", "99999999999"})
        EXPECT_EQ(Events(Input("<a>&#" + number + ";</a>")), "<a>error1") << number;
}

TEST(PullParser, CutsLongContentIntoPieces)
{
    ExpectEvents(
        {
            {"<a>1234</a>", "<a>text(1234)</a>."},
            {"<a>12345</a>", "<a>text(1234)+text(5)</a>."},
            {"<a>123\U0001F5A8x</a>", "<a>text(123\U0001F5A8)+text(x)</a>."},
            {"<a>123&#x20AC;45</a>", "<a>text(123)+text(\u20AC4)+text(5)</a>."},
            {"<a>1&long;</a>", "<a>text(1)+error6"},
            {"<a><!--1234--><!--123--4---></a>", "<a>comment(1234)comment(123-)+comment(-4-)</a>."},
            {"<a><![CDATA[123]]]]]></a>", "<a>cdata(123])+cdata(]])</a>."},
        },
        {.nCharDataSize = 4});
}

TEST(PullParser, BindsNamespaces)
{
    Input input("<p:a q:x='1' xmlns='d' xmlns:p='u' xmlns:q='v' xml:lang='en'><b xmlns:p='w'/> </p:a>");
    PXP_Parser parser;
    ASSERT_TRUE(parser.Setup({}) && parser.SetInput(&input));

    ASSERT_EQ(parser.Next(), PXP_EVENT_START_TAG);
    EXPECT_EQ(Describe(parser), "<a x=1 xmlns=d xmlns:p=u xmlns:q=v xml:lang=en>");
    EXPECT_EQ(parser.GetPrefix(), "p");
    EXPECT_EQ(parser.GetAttributePrefix(0), "q");
    EXPECT_EQ(parser.GetAttributeNamespace(0), "v");
    EXPECT_EQ(parser.GetAttributeNamespace(4), "");
    EXPECT_EQ(parser.GetAttributeName(5), "");

    ASSERT_EQ(parser.Next(), PXP_EVENT_START_TAG);
    EXPECT_EQ(parser.GetPrefix(), "");
    EXPECT_EQ(parser.GetNamespacePrefix(0), std::nullopt);
    EXPECT_EQ(parser.GetNamespace(std::nullopt), "d");
    ASSERT_EQ(parser.Next(), PXP_EVENT_END_TAG);
    EXPECT_EQ(parser.GetNamespaceCount(), 4);
    EXPECT_EQ(parser.GetNamespace("p"), "w");

    ASSERT_EQ(parser.Next(), PXP_EVENT_TEXT);
    EXPECT_TRUE(parser.IsWhitespace());
    EXPECT_EQ(parser.GetNamespaceCount(), -1);
    EXPECT_EQ(parser.GetNamespace("p"), "u");
    EXPECT_EQ(parser.GetNamespace("r"), std::nullopt);
}

TEST(PullParser, ReadsEveryEncodingWhereverTheReadsEnd)
{
    const std::string text = "<a>text(\u8868\uFF71\u2460)</a>.";
    ExpectEvents({
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?><a>\u8868\uFF71\u2460</a>",
         "xml(1.0,utf-8)" + text},
        {"<?xml version='1.0' encoding='sHIFT_jis'?><a>\x95\x5C\xB1\x87\x40</a>",
         "xml(1.0,sHIFT_jis)" + text},
        {"<?xml version='1.0' encoding='EUC-JP'?><a>\xC9\xBD\x8E\xB1\xAD\xA1</a>", "xml(1.0,EUC-JP)" + text},
        {"<?xml version='1.0' encoding='EUC-JP'?><a>\x8F\xB0\xA1\xC9\xBD</a>",
         "xml(1.0,EUC-JP)<a>text(\uFFFE\u8868)</a>."},
    });
    for (const auto order : {std::endian::little, std::endian::big}) {
        ExpectEvents({
            {Utf16(u"\uFEFF<a>x\U0001F5A8</a>", order), "<a>text(x\U0001F5A8)</a>."},
            {Utf16(u"<?xml version='1.0' encoding='UTF-16'?><a/>", order), "xml(1.0,UTF-16)<a></a>."},
            {Utf16(u"\uFEFF<a>\xD83D</a>", order), "<a>text(\uFFFE)</a>."},
            {Utf16(u"\uFEFF<a/>", order) + "x", "<a></a>."},
            {Utf16(u"\uFEFF<a/>\0x"s, order), "<a></a>."},
            {Utf16(u"\uFEFF<a>\0</a>"s, order), "<a>error1"},
            {Utf16(u"\uFEFF<?xml version='1.0' encoding='utf-8'?><a/>", order), "error2"},
        });
    }
    ExpectEvents({
        {Utf16(u"<?xml version='1.0' encoding='UTF-16BE'?><a/>", std::endian::little), "error2"},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='Shift_JIS'?><a/>", "error2"},
        {"<?xml version='1.0' encoding='Shift-JIS'?><a/>", "error2"},
        {"<?xml version='1.0' encoding='UTF-16'?><a/>", "error2"},
    });
}

TEST(PullParser, TakesBytesThatAreNotTextForTheEnd)
{
    for (const std::string& stop : {"\0"s, "\x1A"s, "\xF8"s, "\x80"s}) {
        ExpectEvents({
            {"<a>x" + stop + "y</a>", "<a>error1"},
            {"<?xml version='1.0'?><a>" + stop + "</a>", "xml(1.0,)<a>error1"},
            {"<a/>" + stop + "<junk", "<a></a>."},
        });
    }
    ExpectEvents({
        {"<a>\xC3x</a>", "<a>error1"},
        {"<?xml version='1.0' encoding='Shift_JIS'?><a>\x95\0</a>"s, "xml(1.0,Shift_JIS)<a>error1"},
    });
}

TEST(PullParser, ReportsAFailingInputAndCanBeUsedAgain)
{
    EXPECT_EQ(Events(Input("<a>some more text", SIZE_MAX, -1)), "<a>error1");

    PXP_Parser parser;
    Input failing("", SIZE_MAX, -1);
    for (PXP_InputStream* pInput : std::initializer_list<PXP_InputStream*>{nullptr, &failing}) {
        ASSERT_TRUE(parser.Setup({}));
        EXPECT_FALSE(parser.SetInput(pInput));
        EXPECT_EQ(parser.GetError(), PXP_INPUT_STREAM_ERROR);
    }
    for (const int32_t readSize : {1, 64}) {
        const std::string text =
            "<?xml version='1.0' encoding='EUC-JP'?><a xmlns='u'>" + Repeat("\x80", 64) + "<b>";
        Input input(text);
        ASSERT_TRUE(parser.Setup({.nMaxDepth = 2, .nReadSize = readSize}) && parser.SetInput(&input));
        parser.Next();
        parser.Next();
        EXPECT_EQ(parser.GetNamespaceCount(), 1);
        parser.Next();
        EXPECT_EQ(parser.GetText(), Repeat("\uFFFE", 64));
        EXPECT_EQ(parser.Next(), PXP_EVENT_START_TAG);
    }
}

} // namespace
} // namespace zrcm
