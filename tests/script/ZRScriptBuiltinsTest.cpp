/*
 * Runs the built-in script functions one call at a time and compares the described result, type
 * included. Every call is put behind a common prelude that sets up the variables b and s, and is
 * then compiled and run as a function of its own, so no case affects another.
 */
#include "script/Scripts.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using Case = std::pair<const char*, const char*>;

// Calls may use the bytes b, 01 02 03, and the text s, whose first character takes two bytes.
void ExpectResults(std::initializer_list<Case> cases)
{
    const std::string prelude =
        "binary b; b = HexStringToBinary(\"010203\"); string s; s = \"\xC3\xA9tude\"; return ";
    for (const auto& [call, outcome] : cases)
        EXPECT_EQ(test::RunBody(prelude + call + ";"), outcome) << call;
}

TEST(ScriptBuiltins, CutMeasureAndCompareText)
{
    // The text has 5 characters in 6 bytes, so Mid from 2 gives "ude" but MidB from 2 gives
    // "tude". A start outside the text gives empty text, and a length past the end is cut. Len
    // counts UTF-16 units: the four bytes F09F9880 are one character but count as 2.
    ExpectResults({
        {"Mid(s, 2)", "string ude"},
        {"Mid(s, 1, 2)", "string tu"},
        {"Mid(s, 4, 10)", "string e"},
        {"Mid(s, 5)", "string"},
        {"Mid(s, -1)", "string"},
        {"MidB(s, 2)", "string tude"},
        {"MidB(s, 3, 1)", "string u"},
        {"Len(s)", "int 5"},
        {"LenB(s)", "int 6"},
        {R"(Len(HexStringToString("F09F9880")))", "int 2"},
        {R"(Compare("abcd", "ab"))", "int 2"},
        {R"(Compare("B", "a"))", "int -1"},
        {R"(CompareNoCase("B", "a"))", "int 1"},
        {R"(StringToUInt("4000000000"))", "uint 4000000000"},
    });
}

TEST(ScriptBuiltins, ConvertCharacterSets)
{
    // Characters that the target set lacks are dropped, or empty the whole result if the third
    // argument is false. Reading bytes as text stops at a zero byte, and an odd last byte of
    // UTF-16 is ignored, which leaves 0102 of 010203.
    ExpectResults({
        {R"(StringToBinary(Convert(Mid(s, 0, 2), "UTF-16LE")))", "binary E9007400"},
        {R"(LenB(Convert(s, "ASCII")))", "int 4"},
        {R"(Convert(s, "ASCII", false))", "string"},
        {R"(Convert(s, "no such set"))", "string"},
        {R"(BinaryToString(HexStringToBinary("41420043")))", "string AB"},
        {R"(StringToHexString(BinaryToString(b, "UTF-16BE")))", "string 0102"},
        {R"(Convert(BinaryToString(HexStringToBinary("00410042"), "UTF-16BE"), "UTF-8"))", "string AB"},
    });
}

TEST(ScriptBuiltins, WorkOnBytes)
{
    // Start 1 with length 2147483647 would overflow a 32-bit sum, so the length must be cut to the
    // bytes that remain. A negative start gives empty bytes, whereas a negative length is an
    // error. An odd number of hex digits gets a leading zero, and one bad digit empties the
    // result.
    ExpectResults({
        {"SubBinary(b, 1)", "binary 0203"},
        {"SubBinary(b, 1, 1)", "binary 02"},
        {"SubBinary(b, 1, 2147483647)", "binary 0203"},
        {"SubBinary(b, 1, 0)", "binary"},
        {"SubBinary(b, 4)", "binary"},
        {"SubBinary(b, -1)", "binary"},
        {"SubBinary(b, 0, -1)", "error 9999 at 1"},
        {"MergeBinary(b, \"A\")", "binary 01020341"},
        {"MergeBinary(NULL, NULL)", "binary"},
        {"DataLength(1)", "long 4"},
        {R"(StringToBinary("12:30", "ignored"))", "binary 31323A3330"},
        {R"(StringToHexString("J"))", "string 4A"},
        {"BinaryToHexString(b)", "string 010203"},
        {R"(HexStringToBinary("abc"))", "binary 0ABC"},
        {R"(HexStringToBinary("0x1"))", "binary 01"},
        {R"(HexStringToBinary("01zz"))", "binary"},
        {R"(HexStringToString("410042"))", "string A"},
    });
}

TEST(ScriptBuiltins, WriteLittleEndianAndReadBigEndianByDefault)
{
    // With the defaults, writing and reading do not undo each other: 1 is written as 01000000 and
    // read back as 16777216. An unknown order word means the default. Too few bytes give 0, as
    // with the three bytes of b for a ulong.
    ExpectResults({
        {"ByteToBinary(65)", "binary 41"},
        {"BinaryToByte(SubBinary(b, 2))", "byte 3"},
        {"UShortToBinary(258)", "binary 0201"},
        {R"(UShortToBinary(258, "Big"))", "binary 0102"},
        {R"(ULongToBinary(1, "big"))", "binary 00000001"},
        {R"(ULongToBinary(1, "other"))", "binary 01000000"},
        {"BinaryToUShort(b)", "ushort 258"},
        {R"(BinaryToUShort(b, "LITTLE"))", "ushort 513"},
        {"BinaryToULong(ULongToBinary(1))", "ulong 16777216"},
        {"BinaryToULong(b)", "ulong 0"},
    });
}

TEST(ScriptBuiltins, WorkOnAddresses)
{
    // The conversion to a number is more lenient than the check: in 0.x.0.256 the x adds nothing
    // and 256 counts in full.
    ExpectResults({
        {R"(ConvertNetworkAddress("192.168.1.20", "255.255.0.0"))", "address 192.168.0.0"},
        {R"(IsIPv4String("192.168.000.1"))", "bool true"},
        {R"(IsIPv4String("192.168.0.256"))", "bool false"},
        {R"(IsIPv4String(""))", "bool false"},
        {R"(IPv4StringToULong("192.168.0.1") == 0xC0A80001)", "bool true"},
        {R"(IPv4StringToULong("0.x.0.256"))", "ulong 256"},
        {R"(IPv4StringToULong("7"))", "ulong 7"},
        {R"(IPv4StringToULong("1.2") == 0x01000102)", "bool true"},
    });
}

TEST(ScriptBuiltins, RefuseWrongArguments)
{
    // Code 3001 covers a wrong number of arguments and also bytes of the wrong length, as
    // BinaryToByte takes one byte and b has three. Function names are case-sensitive, so mid is
    // unknown.
    ExpectResults({
        {"Mid(s)", "error 3001 at 1"},
        {"\nMid(s, 1, 2, 3)", "error 3001 at 2"},
        {"BinaryToByte(b)", "error 3001 at 1"},
        {"mid(s, 1)", "error 3005 at 1"},
    });
}

} // namespace
} // namespace zrcm
