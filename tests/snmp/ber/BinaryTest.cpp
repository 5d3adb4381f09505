/*
 * Checks the byte buffer beneath the SNMP code: numbers in either byte order, slices, searches,
 * text fields and dumps. Offsets are signed, and much of the testing concerns what happens when
 * one lies outside the buffer: reads give zero or an empty text, and writes change nothing.
 */
#include "snmp/ber/Binary.h"

#include "snmp/support/Records.h"

#include <gtest/gtest.h>

namespace zrcm::snmp {
namespace {

using namespace test;

constexpr ZRByteOrder kBig = ZRByteOrder::Big;
constexpr ZRByteOrder kLittle = ZRByteOrder::Little;

TEST(SnmpBinary, MovesNumbersInEitherOrder)
{
    Binary bytes(1, 0xAA);
    bytes.AppendWord(0x0102, kLittle);
    bytes.AppendDword(0x03040506, kBig);
    // Overwrites the last two bytes, 05 06, in place; the length stays 7.
    bytes.SetWord(5, 0x0708, kBig);
    EXPECT_EQ(ToHex(bytes), "AA020103040708");
    EXPECT_EQ(bytes.GetDword(1, kLittle), 0x04030102U);
    // Removing closes the gap, so the next removal at the same offset finds the number that
    // followed.
    EXPECT_EQ(bytes.RemoveWord(1, kBig), 0x0201);
    EXPECT_EQ(bytes.RemoveDword(1, kBig), 0x03040708U);
    EXPECT_EQ(ToHex(bytes), "AA");
}

TEST(SnmpBinary, IgnoresAccessOutsideItself)
{
    Binary bytes = FromHex("010203");
    // INT32_MAX is among the offsets because adding a length to it would overflow, so the bounds
    // check has to avoid that sum.
    for (const int32_t offset : {INT32_MIN, -1, 3, INT32_MAX}) {
        bytes.SetAt(offset, 9);
        bytes.SetBytes(offset, bytes);
        bytes.SetString(offset, "x");
        EXPECT_EQ(bytes.GetAt(offset) + bytes.RemoveByte(offset), 0) << offset;
        EXPECT_EQ(bytes.TakeString(offset), "") << offset;
    }
    // These start inside the buffer but run past its end. They are refused as a whole; no part is
    // written or removed.
    bytes.SetDword(0, 9, kBig);
    EXPECT_EQ(bytes.RemoveWord(2, kBig), 0);
    EXPECT_EQ(bytes.TakeString(1, 3), "");
    EXPECT_EQ(ToHex(bytes), "010203");

    // A position past the end gives the last byte, whereas a negative one or an empty buffer gives
    // null.
    EXPECT_EQ(*bytes.PointerAt(7), 3);
    EXPECT_EQ(bytes.PointerAt(-1), nullptr);
    EXPECT_EQ(Binary(-4).PointerAt(0), nullptr);
}

TEST(SnmpBinary, JoinsSlicesAndSearches)
{
    Binary bytes = FromHex("0102");
    // Source and target are the same object, so growing the buffer must not lose the bytes being
    // appended.
    bytes += bytes;
    bytes += 3;
    EXPECT_EQ(ToHex(bytes.Left(1) + bytes.Right(2) * 2 + bytes.Mid(3, 99)), "01020302030203");
    EXPECT_EQ(ToHex(bytes.Left(-1) + bytes.Mid(9) + bytes * 0), "");
    EXPECT_EQ(bytes.Find(2), 1);
    EXPECT_EQ(bytes.ReverseFind(2), 3);
    EXPECT_EQ(bytes.Find(FromHex("0203")), 3);
    EXPECT_EQ(bytes.Find(bytes * 2), -1);
}

TEST(SnmpBinary, KeepsTextInFields)
{
    Binary bytes("ab", Binary::Terminator::Keep);
    // The field is padded with zeros to three bytes; the next text is cut to two and gets no
    // terminator.
    bytes.AppendString("c", 3);
    bytes.AppendString("defg", 2);
    EXPECT_EQ(ToHex(bytes), "6162006300006465");
    // Takes the terminator out too, so "c" moves to the front. SetString then fills both zero
    // bytes after it, and the last read runs on to the end of the buffer.
    EXPECT_EQ(bytes.TakeString(0), "ab");
    EXPECT_EQ(bytes.GetString(0, 5), "c");
    bytes.SetString(1, "XY", 2);
    EXPECT_EQ(bytes.GetString(0), "cXYde");
}

TEST(SnmpBinary, DumpsItself)
{
    const Binary bytes = FromHex("41 5C 0A 7F FE");
    EXPECT_EQ(bytes.ToHexText(4, 1, "\n"), "41 5C 0A 7F\nFE \n");
    EXPECT_EQ(bytes.ToPrintableText(5, "\n"), "A\\...\n");
    // The backslash itself is escaped as 5c, so it cannot be mistaken for the start of an escape.
    // A width of 0 puts in no line breaks.
    EXPECT_EQ(bytes.ToEscapedText(0, "\n"), "A\\5c\\0a\\7f\\fe");
}

} // namespace
} // namespace zrcm::snmp
