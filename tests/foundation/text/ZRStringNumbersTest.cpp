/*
 * Checks the number side of the string class: the numeric test, the readers with their fallback
 * value, the writers, and the hexadecimal calls. The readers first ask whether the text looks
 * numeric and return the fallback if not; whatever passes is read as far as it goes. That is why a
 * lone minus sign gives 0 but 4a gives the fallback.
 */
#include "foundation/bytes/ZRByteOrder.h"
#include "foundation/text/ZRString.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace zrcm {
namespace {

using namespace std::string_view_literals;

// Digits, points and commas may come in any number and order after one optional sign; a number
// need not be there at all.
TEST(StringNumbers, NumericTestIsLoose)
{
    for (const char* pText : {"-", ".", "1.2.3", "12,345", "-12.5", "+3,0"})
        EXPECT_TRUE(CZRString(pText).IsNumeric()) << pText;
    for (const char* pText : {" 1", "1-2", "--1", "3+", "0x1F", "1e5"})
        EXPECT_FALSE(CZRString(pText).IsNumeric()) << pText;
}

// The test tells a string without a buffer from one that was emptied but kept its buffer. The
// integer reader returns its fallback even for the second kind.
TEST(StringNumbers, EmptyTextIsNumericOnlyOnceItHadABuffer)
{
    CZRString text("");
    EXPECT_FALSE(text.IsNumeric());
    text = "a";
    text.Truncate();
    EXPECT_TRUE(text.IsNumeric());
    EXPECT_EQ(text.ToInt(7), 7);
    text.FreeBuffer();
    EXPECT_FALSE(text.IsNumeric());
}

TEST(StringNumbers, IntegerReadersSaturateAndUnsignedOnesWrapASign)
{
    // Each row is read by four readers that clamp to their own range. The unsigned ones take the
    // digits first and then negate: -1 becomes the largest value, and -9223372036854775809 as 64
    // bits is 2^64 - 2^63 - 1, which is INT64_MAX. Digits that are already too large for the type
    // give its maximum whatever the sign. Leading zeros do not mean octal.
    const struct
    {
        const char* text;
        int32_t i32;
        uint32_t u32;
        int64_t i64;
        uint64_t u64;
    } cases[] = {
        {"+42", 42, 42, 42, 42},
        {"4.9", 4, 4, 4, 4},
        {"010,5", 10, 10, 10, 10},
        {"-", 0, 0, 0, 0},
        {"", 7, 7, 7, 7},
        {"4a", 7, 7, 7, 7},
        {"-1", -1, UINT32_MAX, -1, UINT64_MAX},
        {"-2147483648", INT32_MIN, 0x80000000, INT32_MIN, 0xFFFFFFFF80000000},
        {"3000000000", INT32_MAX, 3000000000, 3000000000, 3000000000},
        {"4294967296", INT32_MAX, UINT32_MAX, 4294967296, 4294967296},
        {"-9223372036854775809", INT32_MIN, UINT32_MAX, INT64_MIN, INT64_MAX},
        {"99999999999999999999", INT32_MAX, UINT32_MAX, INT64_MAX, UINT64_MAX},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        const CZRString text(row.text);
        EXPECT_EQ(text.ToInt(7), row.i32);
        EXPECT_EQ(text.ToUInt(7), row.u32);
        EXPECT_EQ(text.ToInt64(7), row.i64);
        EXPECT_EQ(text.ToUInt64(7), row.u64);
    }
}

TEST(StringNumbers, ReadsFixedPointText)
{
    // 400 digits go beyond a double at both ends: the large number becomes infinite and the small
    // one zero.
    const std::string zeros(400, '0');
    // A comma passes the numeric test but ends the number, so +2,5 reads as 2. The exponent in 1e3
    // fails that test, hence the fallback of 7.
    const std::pair<std::string, double> cases[] = {
        {"2.5", 2.5},
        {"-.25", -0.25},
        {"+2,5", 2.0},
        {"1.2.3", 1.2},
        {".", 0.0},
        {"1e3", 7.0},
        {"-1" + zeros, -HUGE_VAL},
        {"0." + zeros + "1", 0.0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(CZRString(text).ToDouble(7.0), value) << text;
}

TEST(StringNumbers, ReadsTruthValues)
{
    // Numbers count by their integer part: -3 is true, while 0.9 in the next list is cut to 0 and
    // is false.
    for (const char* pText : {"TRUE", "True", "1", "-3"})
        EXPECT_TRUE(CZRString(pText).ToBool(false)) << pText;
    for (const char* pText : {"FALSE", "0", "0.9", "-"})
        EXPECT_FALSE(CZRString(pText).ToBool(true)) << pText;
    // Tried with both fallbacks, since one alone could not be told from a fixed answer.
    for (const bool fallback : {false, true}) {
        EXPECT_EQ(CZRString("yes").ToBool(fallback), fallback);
        EXPECT_EQ(CZRString().ToBool(fallback), fallback);
    }
}

TEST(StringNumbers, WritersReplaceTheContent)
{
    CZRString text("old");
    text.FromInt(-5);
    EXPECT_EQ(text, "-5");
    text.FromUInt(UINT32_MAX);
    EXPECT_EQ(text, "4294967295");
    text.FromUInt64(UINT64_MAX);
    EXPECT_EQ(text, "18446744073709551615");
    text.FromBool(false);
    EXPECT_EQ(text, "false");

    // There is at least one decimal, and a value too small for the decimals written still keeps
    // its sign.
    const std::pair<double, const char*> cases[] = {
        {100, "100.0"}, {0.1, "0.1"}, {123.456, "123.456"}, {-1e-9, "-0.0"}, {HUGE_VAL, "inf"}};
    for (const auto& [value, expected] : cases) {
        text.FromDouble(value);
        EXPECT_EQ(text, expected);
    }
    // The longest case, with 309 digits before the point; reading it back must lose nothing.
    EXPECT_EQ(ZRFixedText(-DBL_MAX).ToDouble(), -DBL_MAX);
}

TEST(StringNumbers, WorkInAnyEncoding)
{
    // Writers keep the encoding the string already has, so 12 becomes 00 31 00 32.
    CZRString text(ZREncoding::Utf16BE);
    text.FromInt(12);
    EXPECT_EQ(text, "\0\x31\0\x32"sv);
    EXPECT_EQ(text.ToInt(), 12);
    EXPECT_EQ(text.HexToByte(), 0x12);
    text.FromBool(true);
    EXPECT_TRUE(text.ToBool());
    // Without an encoding the characters cannot be read, so the fallback is returned.
    EXPECT_EQ(CZRString("12", ZREncoding::None).ToInt(7), 7);
}

TEST(StringHex, DecodesAsMuchAsFits)
{
    // With an odd number of digits the first stands alone, so abc is 0A BC. A lower-case 0x is
    // skipped, an upper-case one is not. A bad digit among those needed voids everything, even the
    // good 12 in front of it, whereas the zz after eight digits lies beyond the buffer and is not
    // looked at.
    const std::pair<const char*, ZRBytes> cases[] = {
        {"0A0b", {0x0A, 0x0B}},
        {"0x1", {0x01}},
        {"abc", {0x0A, 0xBC}},
        {"0x", {}},
        {"0X12", {}},
        {"12 34", {}},
        {"-1", {}},
        {"", {}},
        {"12345678zz", {0x12, 0x34, 0x56, 0x78}},
    };
    for (const auto& [text, expected] : cases) {
        ZRBytes bytes(4, 0xEE);
        // Cutting the buffer to the returned count hides the EE filler, so the comparison covers
        // the count as well.
        bytes.resize(static_cast<size_t>(CZRString(text).HexToBinary(bytes)));
        EXPECT_EQ(bytes, expected) << text;
    }
    EXPECT_EQ(CZRString("0x1234").HexToUInt32(), 0x1234U);
    EXPECT_EQ(CZRString("deadbeef").HexToUInt32(), 0xDEADBEEF);
    // Four bytes would need the zz too, so this fails, while a single byte is complete after 12.
    EXPECT_EQ(CZRString("12zz").HexToUInt32(), std::nullopt);
    EXPECT_EQ(CZRString("12zz").HexToByte(), 0x12);
    EXPECT_EQ(CZRString().HexToByte(), std::nullopt);
}

TEST(StringHex, Encodes)
{
    CZRString text;
    text.SetHex(ZRBytes{0x00, 0xAB, 0x3C}, false);
    // Encoding no bytes leaves the earlier text in place.
    text.SetHex({}, false);
    EXPECT_EQ(text, "00ab3c");
    text.SetHexByte(0xAB, true);
    EXPECT_EQ(text, "AB");
    // Little-endian writes the lowest byte first, 04 before 01, whatever the machine's own order
    // is.
    text.SetHexUInt32(0x01020304, ZRByteOrder::Little, true);
    EXPECT_EQ(text, "04030201");
    text.SetHexUInt32(0x01020304, ZRByteOrder::Big, true);
    EXPECT_EQ(text, "01020304");
}

} // namespace
} // namespace zrcm
