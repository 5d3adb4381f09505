// These tests are also built into optional_libraries_test, where on Windows libiconv does the converting.

#include "foundation/text/ZRIconvWrapper.h"

#include "platform/Charset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace zrcm {
namespace {

using namespace std::string_view_literals;
using enum ZREncoding;

// Takes charsets by name. The text goes in as a view with its length, so zero bytes inside wide
// text are converted too.
CZRString Convert(std::string_view from, std::string_view text, std::string_view to, bool discardInvalid)
{
    return CZRIconvWrapper::Convert(CZRIconvWrapper::GetCharsetId(from), ZRAsBytes(text),
                                    CZRIconvWrapper::GetCharsetId(to), discardInvalid);
}

TEST(Charsets, HaveFixedIdsAndWidths)
{
    // The ids are written out as numbers, so that inserting or reordering an enumerator shows up
    // here.
    const struct
    {
        const char* name;
        int32_t id;
        int32_t width;
    } cases[] = {
        {"ASCII", 0, 1},   {"CP932", 43, 1},          {"ISO-2022-KR", 59, 1},
        {"UTF-8", 72, 1},  {"UCS-2", 73, 2},          {"UCS-4", 76, 4},
        {"UTF-16", 79, 2}, {"UCS-4-INTERNAL", 89, 4}, {"RISCOS-LATIN1", 109, 1},
    };
    for (const auto& [name, id, width] : cases) {
        const auto encoding = static_cast<ZREncoding>(id);
        EXPECT_EQ(CZRIconvWrapper::GetCharsetId(name), encoding) << name;
        EXPECT_EQ(CZRIconvWrapper::GetCharsetName(encoding), name);
        EXPECT_EQ(CZRIconvWrapper::GetCharSize(encoding), width) << name;
    }
    // Names are matched with their case, so the lower-case spelling is unknown.
    EXPECT_EQ(CZRIconvWrapper::GetCharsetId("utf-8"), None);
    EXPECT_EQ(CZRIconvWrapper::GetCharsetId(""), None);
    // 110 comes right after the id of RISCOS-LATIN1, 109, and has no name. Unnamed sets count as
    // one byte wide.
    for (const ZREncoding unnamed : {None, static_cast<ZREncoding>(110)}) {
        EXPECT_EQ(CZRIconvWrapper::GetCharsetName(unnamed), "");
        EXPECT_EQ(CZRIconvWrapper::GetCharSize(unnamed), 1);
    }
}

TEST(Charsets, RecogniseUtf16MarksOnly)
{
    EXPECT_EQ(CZRIconvWrapper::CheckByteOrderMark(ZRBytes{0xFF, 0xFE, 0x41, 0}), ZRByteOrder::Little);
    EXPECT_EQ(CZRIconvWrapper::CheckByteOrderMark(ZRBytes{0xFE, 0xFF}), ZRByteOrder::Big);
    // Half a mark is no mark, and reading it must not run past the single byte.
    EXPECT_EQ(CZRIconvWrapper::CheckByteOrderMark(ZRBytes{0xFF}), std::nullopt);
    EXPECT_EQ(CZRIconvWrapper::CheckByteOrderMark(ZRBytes{0xEF, 0xBB, 0xBF}), std::nullopt);
}

TEST(Conversion, GoesToAndFromUtf8)
{
    const struct
    {
        const char* charset;
        std::string_view utf8;
        // A view rather than a pointer, because the wide rows hold zero bytes that would end a C
        // string.
        std::string_view bytes;
    } cases[] = {
        {"ISO-8859-1", "ÿþé", "\xFF\xFE\xE9"}, // Begins like a byte-order mark.
        {"CP1252", "€", "\x80"},
        {"KOI8-R", "я", "\xD1"},
        {"MacRoman", "é", "\x8E"},
        {"CP932", "日本ｱ", "\x93\xFA\x96\x7B\xB1"},
        {"EUC-JP", "日本", "\xC6\xFC\xCB\xDC"},
        {"GBK", "中", "\xD6\xD0"},
        {"CP949", "한", "\xC7\xD1"},
        {"CP950", "中", "\xA4\xA4"},
        {"UTF-7", "é", "+AOk-"}, // Incomplete without the closing shift.
        {"UTF-16", "a😀", "\0a\xD8\x3D\xDE\0"sv},
        {"UTF-16LE", "a😀", "a\0\x3D\xD8\0\xDE"sv},
        {"UCS-2", "é", "\0\xE9"sv},
        {"UCS-2-INTERNAL", "é", "\xE9\0"sv},
        {"UTF-32", "a😀", "\0\0\0a\0\x01\xF6\0"sv},
        {"UCS-4LE", "a", "a\0\0\0"sv},
    };
    for (const auto& [charset, utf8, bytes] : cases) {
        // Each row runs both ways. UTF-16, UTF-32 and UCS-2 without a suffix come out big-endian
        // and without a mark: 😀 becomes D8 3D DE 00.
        const CZRString converted = Convert("UTF-8", utf8, charset, false);
        EXPECT_EQ(converted, bytes) << charset;
        EXPECT_EQ(converted.GetEncoding(), CZRIconvWrapper::GetCharsetId(charset)) << charset;
        EXPECT_EQ(Convert(charset, bytes, "UTF-8", false), utf8) << charset;
    }
}

TEST(Conversion, FailsOnABadSequenceUnlessToldToDiscardIt)
{
    // The rows cover broken input as well as characters the target lacks. D8 3D is a first
    // surrogate without its second, a lone zero is half a UTF-16 unit, and 00 11 00 00 is
    // 0x110000, one above the last Unicode code point.
    const struct
    {
        const char* from;
        std::string_view text;
        const char* to;
        // What remains once the bad parts are discarded. A bad part goes as a whole: for CP932 83
        // 41 both bytes vanish, leaving az and not aAz.
        std::string_view rest;
    } cases[] = {
        {"UTF-8", "\xC3(", "ISO-8859-1", "("},
        {"UTF-8", "é\xE6\x97", "ISO-8859-1", "\xE9"},
        {"UTF-8", "a日é😀b", "ISO-8859-1", "a\xE9\x62"},
        {"UTF-8", "1é2", "ASCII", "12"},
        {"ASCII", "a\xE9z", "UTF-8", "az"},
        {"CP932", "\x93\xFA\x96", "UTF-8", "日"},
        {"CP932", "a\x83\x41z", "ASCII", "az"}, // The second byte alone would be a letter.
        {"UTF-16BE", "\xD8\x3D\0a"sv, "UTF-8", "a"},
        {"UTF-16BE", "\0a\0"sv, "UTF-8", "a"},
        {"UTF-32BE", "\0\x11\0\0\0\0\0a"sv, "UTF-16BE", "\0a"sv},
    };
    for (const auto& [from, text, to, rest] : cases) {
        SCOPED_TRACE(testing::PrintToString(text) + " to " + to);
        const CZRString failed = Convert(from, text, to, false);
        EXPECT_EQ(failed, "");
        // The missing encoding tells a failure from an empty text that was converted, which
        // carries the target's encoding.
        EXPECT_EQ(failed.GetEncoding(), None);
        EXPECT_EQ(Convert(from, text, to, true), rest);
    }
    // Converters differ on this one only when it is not discarded.
    EXPECT_EQ(Convert("UTF-8", "a😀", "UCS-2LE", true), "a\0"sv);
}

TEST(Conversion, HonoursAMarkInTheSourceAndLeavesNoneInWideResults)
{
    // The mark FF FE switches the source to little-endian, so E9 00 reads as é; the mark itself
    // does not reach the result.
    EXPECT_EQ(Convert("UTF-16", "\xFF\xFE\xE9\0"sv, "UTF-8", false), "é");
    // A mark at the start of UTF-8 text is dropped as well, before wide text is written.
    EXPECT_EQ(Convert("UTF-8", "\uFEFFa", "UTF-16LE", false), "a\0"sv);
    EXPECT_EQ(Convert("UTF-8", "\uFEFFa", "UTF-32LE", false), "a\0\0\0"sv);
}

TEST(Conversion, NeedsNoConverterForNothingOrForTheSameSet)
{
    // Nothing has to be converted, yet the result still takes on the target's encoding.
    EXPECT_EQ(CZRString().ConvertTo(Cp932).GetEncoding(), Cp932);
    // With equal sets the bytes pass through unchecked, so the stray FF survives although
    // discarding is off.
    EXPECT_EQ(Convert("UTF-8", "é\xFF", "UTF-8", false), "é\xFF");
    EXPECT_EQ(Convert("UTF-16LE", "a\0b\0"sv, "UTF-16LE", false), "a\0b\0"sv);
    EXPECT_EQ(CZRString("a").ConvertTo("no such set").GetEncoding(), None);
}

TEST(Conversion, TakesLongText)
{
    std::string text;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        // Every thousandth é is followed by an invalid byte, 20 in all, so discarding also has to
        // work deep inside a long text. The expected text leaves them out.
        text += i % 1000 == 0 ? "é\xFF" : "é";
        expected += "\0\0\0\xE9"sv;
    }
    EXPECT_TRUE(Convert("UTF-8", text, "UTF-32", true) == expected);
    // The way back turns 20000 characters of four bytes into 20000 of two, which makes 40000
    // bytes.
    EXPECT_EQ(Convert("UTF-32", expected, "UTF-8", false).GetByteLength(), 40000);
}

TEST(Conversion, CountsAndCutsByUtf16Units)
{
    const CZRString text("aé😀b");
    // a, é and b count one each and 😀 counts two, being a surrogate pair in UTF-16.
    EXPECT_EQ(text.GetLength(), 5);
    EXPECT_EQ(text.MidChars(1, 3), "é😀");
    // Two units from position 1 would end in the middle of the pair, so the cut stops before 😀.
    EXPECT_EQ(text.MidChars(1, 2), "é");
    // Start plus count would overflow 32 bits here; a count that is too large means up to the end.
    EXPECT_EQ(text.MidChars(4, INT32_MAX), "b");
    EXPECT_EQ(text.MidChars(INT32_MIN, 1), "");
    EXPECT_EQ(CZRString("abc").MidChars(1), "bc");

    const CZRString japanese("\x93\xFA\x96\x7B", Cp932);
    // Four bytes but two characters: positions count characters here, not bytes, and the cut keeps
    // the encoding.
    EXPECT_EQ(japanese.GetLength(), 2);
    EXPECT_EQ(japanese.MidChars(1), "\x96\x7B");
    EXPECT_EQ(japanese.MidChars(1).GetEncoding(), Cp932);
}

// CTest runs this under Wine in several locales.
TEST(SystemCodePage, IsTheOneThatNarrowCallsUse)
{
    const struct
    {
        uint32_t codePage;
        const char* charset;
        std::u16string_view wide;
        const char* utf8;
        // The same character in the bytes of that code page. Code page 1258 has an empty charset
        // name, so for it the conversions have to work without one.
        const char* ansi;
    } pages[] = {
        {65001, "UTF-8", u"é", "é", "é"},        {1252, "CP1252", u"é", "é", "\xE9"},
        {932, "CP932", u"日", "日", "\x93\xFA"}, {936, "GBK", u"中", "中", "\xD6\xD0"},
        {1258, "", u"đ", "đ", "\xF0"},
    };
    // Picks the row for the code page this process runs under. A machine with a code page outside
    // the table fails at the assertion below.
    const auto* pPage =
        std::ranges::find(pages, platform::GetAnsiCodePage(), [](auto& page) { return page.codePage; });
    ASSERT_NE(pPage, std::end(pages));
    // Leaves the tested page in the log, as each run covers one row only.
    std::printf("ANSI code page %u\n", pPage->codePage);

    EXPECT_EQ(CZRIconvWrapper::GetCharsetName(System), pPage->charset);
    EXPECT_EQ(CZRIconvWrapper::GetCharsetId("MBCS"), ZRGetCurrentCodePageId());
    EXPECT_EQ(CZRString(pPage->utf8).ConvertTo(ZRGetCurrentCodePageId()), pPage->ansi);
    EXPECT_EQ(CZRString(pPage->ansi, System).ConvertTo(Utf8), pPage->utf8);

    CZRString text;
    // Compares bytes and encoding together, because the same bytes under another encoding would be
    // a different text.
    const auto holds = [&](std::string_view bytes, ZREncoding encoding) {
        return text == bytes && text.GetEncoding() == encoding;
    };
    // One object goes through all the calls, so each has to replace both the content and the
    // encoding left by the one before.
    text.AssignACPAsUTF8(pPage->ansi);
    EXPECT_TRUE(holds(pPage->utf8, Utf8));
    text.AssignUTF8AsACP(pPage->utf8);
    EXPECT_TRUE(holds(pPage->ansi, System));
    text.AssignFromWideUTF8(pPage->wide);
    EXPECT_TRUE(holds(pPage->utf8, Utf8));
    text.AssignFromWideACP(pPage->wide);
    EXPECT_TRUE(holds(pPage->ansi, System));
    text.AssignACPAsUTF16(pPage->ansi);
    EXPECT_EQ(text.GetBufferW(), pPage->wide);
    text.AssignUTF8AsUTF16(pPage->utf8);
    EXPECT_EQ(text.GetBufferW(), pPage->wide);
}

} // namespace
} // namespace zrcm
