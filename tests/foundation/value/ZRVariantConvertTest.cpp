/*
 * Checks how a tagged value turns into each other form, and what comes back when it cannot. Tables
 * pair one source value with its expected result in several forms, and the fallback passed in is
 * chosen to stand out. Equality belongs here too, because it converts the right operand to the
 * type of the left one and so may differ when the sides are swapped.
 */
#include "foundation/net/ZRSocketAddress.h"
#include "foundation/value/Variants.h"
#include "xml/ZRXmlDocument.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zrcm {
namespace {

using namespace test;
using enum ZRVariantType;

TEST(VariantConvert, GivesNumbersOrTheFallback)
{
    // A 7 is the fallback and means that no conversion took place. Integers keep their low bits,
    // so UINT32_MAX gives -1 as an int. Doubles are cut towards zero and must fit: 300.9 becomes
    // 300 and, as a byte, 300 - 256 = 44, but 2147483648.0 is too large for an int. Binary data is
    // little-endian, so {2, 1} is 2 + 256 = 258, and it must not be longer than the target. Only
    // eight bytes make a double.
    const struct
    {
        CZRVariant value;
        uint8_t asByte;
        int32_t asInt;
        uint64_t asUInt64;
        double asDouble;
    } cases[] = {
        {CZRVariant(), 7, 7, 7, 7},
        {CZRVariant(true), 1, 1, 1, 1},
        {Of(Char, -1), 255, -1, UINT64_MAX, -1},
        {CZRVariant(UINT32_MAX), 255, -1, UINT32_MAX, UINT32_MAX},
        {CZRVariant(int64_t{0x100000001}), 1, 1, 0x100000001, 4294967297.0},
        {CZRVariant(300.9), 44, 300, 300, 300.9},
        {CZRVariant(-1.5), 255, -1, 7, -1.5},
        {CZRVariant(2147483648.0), 0, 7, 2147483648, 2147483648.0},
        {CZRVariant(0x1p64), 7, 7, 7, 0x1p64},
        {CZRVariant("300.5"), 44, 300, 300, 300.5},
        {CZRVariant("abc"), 7, 7, 7, 7},
        {BinaryOf({}), 7, 7, 7, 7},
        {BinaryOf({0xFF}), 255, 255, 255, 7},
        {BinaryOf({2, 1}), 7, 258, 258, 7},
        {BinaryOf({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), 7, 7, 0x3FF8000000000000, 1.5},
        {Of(DateTime, "12:30"), 7, 7, 7, 7},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::PrintToString(row.value));
        EXPECT_EQ(row.value.ToByte(7), row.asByte);
        EXPECT_EQ(row.value.ToInt(7), row.asInt);
        EXPECT_EQ(row.value.ToUInt64(7), row.asUInt64);
        EXPECT_EQ(row.value.ToDouble(7), row.asDouble);
    }
    EXPECT_EQ(CZRVariant(std::nan("")).ToInt(7), 7);
}

TEST(VariantConvert, GivesTruthValues)
{
    // The low 32 bits are all zero, so the test for truth has to look at all 64.
    EXPECT_TRUE(CZRVariant(int64_t{1} << 32).ToBool());
    EXPECT_TRUE(CZRVariant(std::nan("")).ToBool());
    EXPECT_FALSE(CZRVariant("False").ToBool(true));
    // Binary data has no truth value: the fallback comes back whatever the byte is.
    EXPECT_TRUE(BinaryOf({0}).ToBool(true));
    EXPECT_FALSE(BinaryOf({1}).ToBool(false));
    EXPECT_TRUE(CZRVariant(1) && CZRVariant("true"));
    // "yes" is not a word for true. The operators are overloaded for this type, so both sides are
    // evaluated.
    EXPECT_FALSE(CZRVariant() || CZRVariant("yes"));
}

TEST(VariantConvert, GivesTextAndBytes)
{
    const struct
    {
        // Two bytes in the range of a time are shown as one, so {0x0D, 0x0A} reads "13:10", and
        // the text "12:30" gives the bytes 12 and 30. With "12:3x" no time is found, and the
        // characters themselves are the bytes. Text from binary data ends at a null byte, while
        // the bytes go on. Empty binary data has no text but is still a valid result as bytes, so
        // 0xEE appears only for the empty value.
        CZRVariant value;
        const char* text;
        ZRBytes bytes;
    } cases[] = {
        {CZRVariant(), "none", {0xEE}},
        {CZRVariant(true), "true", {1}},
        {Of(Char, -1), "-1", {0xFF}},
        {Of(UShort, 258), "258", {2, 1}},
        {Of(Float, 1.5), "1.500000", {0, 0, 0xC0, 0x3F}},
        {CZRVariant("12:30"), "12:30", {12, 30}},
        {CZRVariant("12:3x"), "12:3x", {'1', '2', ':', '3', 'x'}},
        {BinaryOf({0x0D, 0x0A}), "13:10", {0x0D, 0x0A}},
        {BinaryOf({'a', 0, 'b'}), "a", {'a', 0, 'b'}},
        {BinaryOf({}), "none", {}},
        {Of(DateTime, "2014/12/12 10:20:30.456"), "2014/12/12 10:20:30", {0x07, 0xDE, 12, 12, 10, 20, 30, 4}},
        {Of(SocketAddress, "192.168.0.1"), "192.168.0.1", {192, 168, 0, 1}},
    };
    // Taken by value, because the adapter and PointerTo need a variable they may change.
    for (auto [value, text, bytes] : cases) {
        CZRVariantAdapter object(&value);
        // A pointer or an object must convert exactly like the value behind it.
        for (const CZRVariant& form : {value, PointerTo(value), StandingFor(object)}) {
            EXPECT_EQ(form.ToString("none"), text);
            EXPECT_EQ(ZRAsText(form.ToBinary(ZRBytes{0xEE}).Bytes()), ZRAsText(bytes)) << text;
        }
    }
}

TEST(VariantConvert, GivesDatesAndAddresses)
{
    EXPECT_EQ(BinaryOf({12, 30}).ToDateTime().ToString(), "12:30");
    EXPECT_EQ(CZRVariant("noon").ToDateTime(), CZRDateTime());

    EXPECT_EQ(BinaryOf({192, 168, 0, 1}).ToSocketAddress("10.0.0.1").GetHost(), "192.168.0.1");
    // Sixteen bytes are not accepted as an address, so the default is used.
    EXPECT_EQ(BinaryOf(ZRBytes(16, 1)).ToSocketAddress("10.0.0.1").GetHost(), "10.0.0.1");
    EXPECT_EQ(CZRVariant(5).ToSocketAddress().GetHost(), "0.0.0.0");
    // The text is UTF-16 and has to be converted before it can be read as an address.
    EXPECT_EQ(CZRVariant(CZRString("::1").ConvertTo(ZREncoding::Utf16)).ToSocketAddress().GetHost(), "::1");
}

TEST(VariantConvert, LoadsXmlOrBecomesEmpty)
{
    const CZRVariant document = Of(XmlDocument, "<a>b</a>");
    EXPECT_EQ(document.GetXmlDocument()->GetDocumentElement()->GetText(), "b");
    // A document has no text form, only bytes, so the fallback appears.
    EXPECT_EQ(document.ToString("none"), "none");
    EXPECT_TRUE(ZRAsText(document.ToBinary().Bytes()).find("<a>b</a>") != std::string_view::npos);
    EXPECT_EQ(document.GetDataSize(), document.ToBinary().GetLength());

    // When the XML is malformed or the type cannot be made from a number, the result is empty and
    // not a half-built value.
    EXPECT_TRUE(Of(XmlDocument, "<a></b>").IsEmpty());
    EXPECT_TRUE(Of(Pointer, 5).IsEmpty());
    EXPECT_TRUE(Of(Object, 5).IsEmpty());
}

TEST(VariantConvert, EqualityConvertsTheRightOperand)
{
    CZRVariant empty;
    const struct
    {
        // An empty right side becomes 0 and equals it, but 0 does not equal an empty left side.
        // The number 300 becomes 44 as a byte, whereas 44 stays 44 beside 300. The date turns into
        // text without its milliseconds and matches; the text turned into a date has .000 against
        // .456 and does not. Empty binary data and documents are not equal even to their like.
        CZRVariant left;
        CZRVariant right;
        bool forwards;
        bool backwards;
    } cases[] = {
        {CZRVariant(0), CZRVariant(), true, false},
        {PointerTo(empty), CZRVariant(), true, false},
        {CZRVariant(5), CZRVariant("5.0"), true, false},
        {Of(Byte, 44), CZRVariant(300), true, false},
        {CZRVariant(true), CZRVariant(2), true, false},
        {CZRVariant(std::nan("")), CZRVariant(std::nan("")), false, false},
        {BinaryOf({'a', 'b', 'c'}), CZRVariant("abc"), true, true},
        {BinaryOf({}), BinaryOf({}), false, false},
        {CZRVariant("2014/12/12 10:20:30"), Of(DateTime, "2014/12/12 10:20:30.456"), true, false},
        {Of(SocketAddress, "10.0.0.1"), BinaryOf({10, 0, 0, 1}), true, true},
        {Of(XmlDocument, "<a/>"), CZRVariant("<a/>"), false, false},
    };
    for (const auto& [left, right, forwards, backwards] : cases) {
        EXPECT_EQ(left == right, forwards) << testing::PrintToString(left);
        EXPECT_EQ(right == left, backwards) << testing::PrintToString(left);
    }
}

TEST(VariantConvert, DebugTextShowsTheBytes)
{
    const std::pair<CZRVariant, const char*> cases[] = {
        {CZRVariant(), "[<Empty>]"},
        {CZRVariant(""), "[]"},
        {CZRVariant("az"), "[az][binary:617A]"},
        {CZRVariant(CZRString("\x93\xFA", ZREncoding::Cp932)), "[日[CP932]][binary:93FA]"},
        {CZRVariant(CZRString("a", ZREncoding::Latin1)), "[][binary:61]"},
        {BinaryOf({0x01, 0xFF}), "[binary:01FF]"},
    };
    for (auto [value, text] : cases) {
        // The expected texts are those of values without the modified mark.
        value.ResetModified();
        EXPECT_EQ(value.ToDebugString(), text);
    }
}

} // namespace
} // namespace zrcm
