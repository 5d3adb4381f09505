/*
 * Checks the string class, which holds bytes together with an encoding. Assigning stops at a zero
 * character and may change the encoding; appending, searching, cutting, trimming and replacing
 * then work on what is held. Positions and lengths count bytes here, in wide text too. The
 * encoding decides how wide a character is, but plays no part when strings are compared as keys.
 */
#include "foundation/text/ZRString.h"

#include "foundation/stream/ZRStringStream.h"

#include <gtest/gtest.h>

#include <map>

namespace zrcm {
namespace {

using namespace std::string_view_literals;
using enum ZREncoding;

TEST(String, AssigningEndsAtAZeroAndAppendingBytesDoesNot)
{
    CZRString text("ab\0cd"sv);
    EXPECT_EQ(text, "ab");
    // Appending takes the bytes as they are, zero included. Copying the string afterwards counts
    // as assigning, so the copy ends at that zero.
    text.Append(ZRAsBytes("\0x"sv));
    EXPECT_EQ(text, "ab\0x"sv);
    EXPECT_EQ(CZRString(text), "ab");
    EXPECT_EQ(CZRString("1") + text, "1ab");
    // A null pointer gives an empty string whose buffer can still be read.
    EXPECT_STREQ(CZRString(static_cast<const char*>(nullptr)).GetBuffer(), "");
}

TEST(String, KeepsItsEncodingUnlessAnAssignmentNamesOne)
{
    CZRString text("abc");
    // Assigning nothing still sets the named encoding, which the plain assignment after it then
    // keeps.
    text.Assign(ZRBytesView(), Cp932);
    EXPECT_TRUE(text.IsEmpty());
    text.Assign("x");
    // An unknown set name replaces the text but leaves the encoding alone.
    text.Assign(ZRAsBytes("y"), "no such set");
    EXPECT_EQ(text.GetEncoding(), Cp932);
    text.Assign(ZRAsBytes("z"), "ISO-8859-1");
    EXPECT_EQ(text.GetEncoding(), Latin1);
    // Assigning another string takes over its encoding too, which is UTF-8 for a new one.
    text.Assign(CZRString());
    EXPECT_EQ(text.GetEncoding(), Utf8);
}

TEST(String, WideTextHoldsWholeCharactersUpToAnAllZeroOne)
{
    // The units are 61 00, 00 62 and 00 00. The second has a zero byte but is not all zero, so the
    // text ends at the third.
    CZRString text("a\0\0b\0\0c\0"sv, Utf16LE);
    EXPECT_EQ(text, "a\0\0b"sv);
    // Bytes that do not fill a unit are dropped: xyz keeps xy, 123 keeps 12, and the single c adds
    // nothing.
    text.Assign("xyz");
    text.Append("123");
    text.AppendChar('c');
    EXPECT_EQ(text, "xy12");

    constexpr auto kUtf32LE = static_cast<ZREncoding>(84);
    EXPECT_EQ(CZRString("a\0\0\0b\0\0\0\0\0\0\0c\0\0\0"sv, kUtf32LE), "a\0\0\0b\0\0\0"sv);
}

TEST(String, MayBeItsOwnSource)
{
    const std::string start(100, 'a');
    CZRString text(start + "b");
    // The source lies in the very buffer that may have to grow, so it must not be freed or
    // overwritten before it is read.
    text.Append(text);
    EXPECT_EQ(text, start + "b" + start + "b");
    // The text is now 202 bytes long, so the view from 200 covers the last two, a and b.
    text.Assign(text.View().substr(200));
    EXPECT_EQ(text, "ab");
    text.Replace("b", text);
    EXPECT_EQ(text, "aab");
}

TEST(String, CompareGivesTheLengthDifferenceForAPrefix)
{
    // If one text begins with the other, the result is the difference in length, so abc against a
    // gives 2; against an empty text it is just 1 or -1. Otherwise it is 1 or -1 by the first byte
    // that differs. Ignoring case compares as upper case, which is why a comes after _ in one
    // column and before it in the other: 97, 95 and 65.
    const struct
    {
        const char* left;
        const char* right;
        int exact;
        int withoutCase;
    } cases[] = {
        {"", "", 0, 0},       {"", "abc", -1, -1}, {"abc", "", 1, 1},    {"abc", "a", 2, 2},
        {"a", "abc", -2, -2}, {"a", "z", -1, -1},  {"é", "z", 1, 1},     {"abc", "ABC", 1, 0},
        {"abd", "ABC", 1, 1}, {"a", "_", 1, -1},   {"A", "abc", -1, -2}, {"é", "É", 1, 1},
    };
    for (const auto& [left, right, exact, withoutCase] : cases) {
        EXPECT_EQ(CZRString(left).Compare(right), exact) << left << " / " << right;
        EXPECT_EQ(CZRString(left).CompareNoCase(right), withoutCase) << left << " / " << right;
    }
}

TEST(String, FoldsOnlyAsciiLettersInWideText)
{
    CZRString text;
    // U+0161 and U+0141 have the low bytes 61 and 41, the codes of a and A. Folding byte by byte
    // would take them for the same letter.
    text.AssignUTF16(u"a\u0161");
    EXPECT_EQ(text.CompareW(u"a\u0161"), 0);
    EXPECT_EQ(text.CompareNoCaseW(u"A\u0161"), 0);
    EXPECT_NE(text.CompareNoCaseW(u"A\u0141"), 0);
    EXPECT_EQ(CZRString("\0a"sv, Utf16BE).CompareNoCase("\0A"sv), 0);
}

TEST(String, OrdersKeysByUnsignedBytesWhateverTheEncoding)
{
    // The ranks give the expected order. é starts with the byte C3 and comes last; with signed
    // bytes it would come before the letters. std::less<> allows a lookup by view without building
    // a string.
    const std::map<CZRString, int, std::less<>> keys = {{"é", 6}, {"b", 5}, {"ab", 4},
                                                        {"a", 3}, {"B", 2}, {"", 1}};
    int expected = 0;
    for (const auto& [key, rank] : keys)
        EXPECT_EQ(rank, ++expected) << key.View();
    EXPECT_TRUE(keys.contains("ab"sv));
    // The encoding is not part of the key, so two strings with equal bytes are the same key.
    EXPECT_TRUE(keys.contains(CZRString("ab", Cp932)));
}

TEST(String, FindsWithinTheContentOnly)
{
    const CZRString text("abcb");
    EXPECT_EQ(text.Find('b'), 1);
    EXPECT_EQ(text.Find("b", 2), 3);
    // Bad positions, an empty search text and the closing zero all count as not found.
    for (const int32_t position : {text.Find('b', 4), text.Find('b', -1), text.Find("cbx"), text.Find(""),
                                   text.Find('\0'), text.ReverseFind('b', 0), text.ReverseFind("")})
        EXPECT_EQ(position, -1);
    EXPECT_EQ(text.ReverseFind('b'), 3);
    // The second argument is where the search ends, not where it starts: the b at 3 is left out
    // and the one at 1 is found.
    EXPECT_EQ(text.ReverseFind('b', 3), 1);
    EXPECT_EQ(text.ReverseFind("abcb", 99), 0);

    CZRString wide;
    wide.AssignUTF16(u"ab");
    wide.AppendW(u"cb");
    EXPECT_EQ(wide.GetBufferW(), u"abcb");
    // Positions are in bytes, so the second character is at 2.
    EXPECT_EQ(wide.FindW(u'b'), 2);
    EXPECT_EQ(wide.FindW(u"cb"), 4);
    EXPECT_EQ(wide.ReverseFindW(u'b'), 6);
    // The b at 6 takes up bytes 6 and 7 and would reach past the end at 7, so the one at 2 is
    // found.
    EXPECT_EQ(wide.ReverseFindW(u"b", 7), 2);
}

TEST(String, MidCutsByBytes)
{
    const CZRString text("abcd", Cp932);
    EXPECT_EQ(text.Mid(1, 2), "bc");
    // The count is cut to what is left; added to the start it would overflow.
    EXPECT_EQ(text.Mid(1, INT32_MAX), "bcd");
    EXPECT_EQ(text.Mid(2), "cd");
    EXPECT_EQ(text.Mid(1, -1), "");
    EXPECT_EQ(text.Mid(1, 0).GetEncoding(), Cp932);
    // A start outside the text, its length of 4 included, gives a fresh UTF-8 string, unlike the
    // empty cut above, which keeps its encoding.
    for (const int32_t start : {-1, 4, INT32_MIN}) {
        EXPECT_EQ(text.Mid(start), "");
        EXPECT_EQ(text.Mid(start, 1).GetEncoding(), Utf8);
        EXPECT_EQ(text.GetAt(start), '\0');
    }
}

TEST(String, ReplacesMatchesThatDoNotOverlap)
{
    // The search goes on behind what was inserted, so replacing a by aa ends after two matches.
    // Matches are taken from the left: in aaa the first two are replaced and the last a stays.
    const struct
    {
        const char* text;
        const char* find;
        const char* replacement;
        const char* result;
        int count;
    } cases[] = {
        {"aaaa", "aa", "b", "bb", 2}, {"aaa", "aa", "b", "ba", 1}, {"abc", "x", "y", "abc", 0},
        {"abc", "", "y", "abc", 0},   {"a-b-", "-", "", "ab", 2},  {"aa", "a", "aa", "aaaa", 2},
    };
    for (const auto& row : cases) {
        CZRString text(row.text);
        EXPECT_EQ(text.Replace(row.find, row.replacement), row.count) << row.text;
        EXPECT_EQ(text, row.result);
    }
}

TEST(String, TrimsBlanksAndControlCharacters)
{
    const struct
    {
        const char* text;
        const char* left;
        const char* right;
        const char* both;
    } cases[] = {
        {" \t a b \r\n", "a b \r\n", " \t a b", "a b"},
        {"  \x7F", "", "", ""},
        {"\u00A0 ", "\u00A0 ", "\u00A0", "\u00A0"},
    };
    // In UTF-16 a blank is two bytes, so trimming has to step by whole characters there.
    for (const ZREncoding encoding : {Utf8, Utf16BE}) {
        for (const auto& row : cases) {
            // Takes the trim call as a member pointer and converts back to UTF-8, so one table
            // serves both encodings.
            const auto trimmed = [&](void (CZRString::*trim)()) {
                CZRString text = CZRString(row.text).ConvertTo(encoding);
                (text.*trim)();
                EXPECT_EQ(text.GetEncoding(), encoding);
                return text.ConvertTo(Utf8);
            };
            EXPECT_EQ(trimmed(&CZRString::TrimLeft), row.left);
            EXPECT_EQ(trimmed(&CZRString::TrimRight), row.right);
            EXPECT_EQ(trimmed(&CZRString::Trim), row.both);
        }
    }
}

TEST(String, CaseCopiesChangeAsciiLettersAndAreTaggedUtf8)
{
    EXPECT_EQ(CZRString("äb_c").ToUpper(), "äB_C");
    // @ and [ are the neighbours of A and Z in ASCII, so a range that is off by one would change
    // them.
    const CZRString lower = CZRString("AB@[", Cp932).ToLower();
    EXPECT_EQ(lower, "ab@[");
    EXPECT_EQ(lower.GetEncoding(), Utf8);
}

TEST(String, WritesItsBytesToAStream)
{
    CZRStringStream stream;
    EXPECT_EQ(CZRString("abc").WriteTo(stream), 3);
    EXPECT_EQ(CZRString().WriteTo(stream), 0);
    EXPECT_EQ(stream.GetString(), "abc");
}

} // namespace
} // namespace zrcm
