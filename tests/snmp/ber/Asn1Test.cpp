/*
 * Checks the BER value type in both directions: building values and encoding them, and decoding
 * bytes from agents that do not keep to the shortest form or send damaged lengths. Input that can
 * still be understood yields a value, while a head that cannot be read yields the empty value. The
 * remaining tests edit a list by index and turn octet strings into text.
 */
#include "snmp/ber/Asn1.h"

#include "snmp/support/Records.h"

#include <gtest/gtest.h>

namespace zrcm::snmp {
namespace {

using namespace test;

constexpr BerClass kUniversal = BerClass::Universal;
constexpr BerClass kApplication = BerClass::Application;

Asn1 Decode(std::string_view hex)
{
    return Asn1(FromHex(hex));
}

TEST(Asn1, EncodesInTheShortestFormAndReadsItBack)
{
    // A leading zero byte keeps 128 from reading as negative. UINT32_MAX is -1 under the universal
    // integer tag but stays unsigned under the application tags. Tag 300 is 2 * 128 + 44, hence 82
    // 2C. The name 2.999.3 starts with 2 * 40 + 999 = 1079, or 8 * 128 + 55, hence 88 37. Empty
    // parts of a name count as 0. Five bits leave three unused, hence 03 A8. An empty value adds
    // nothing to a sequence.
    const std::pair<Asn1, std::string_view> cases[] = {
        {Asn1(0), "020100"},
        {Asn1(127), "02017F"},
        {Asn1(128), "02020080"},
        {Asn1(-128), "020180"},
        {Asn1(-129), "0202FF7F"},
        {Asn1(UINT32_MAX, 2, kUniversal), "0201FF"},
        {Asn1(UINT32_MAX, 1, kApplication), "410500FFFFFFFF"},
        {Asn1(UINT64_MAX, 6, kApplication), "460900FFFFFFFFFFFFFFFF"},
        {Asn1(INT64_MIN, 2, kUniversal), "02088000000000000000"},
        {Asn1(300, BerClass::Private, true), "FF822C00"},
        {Asn1::Oid("1.3.6.1.4294967295"), "06082B06018FFFFFFF7F"},
        {Asn1::Oid("2.999.3"), "0603883703"},
        {Asn1::Oid("1..3"), "06022803"},
        {Asn1::Oid(".1.3."), "0603010300"},
        {Asn1("10.256.3", 0, kApplication), "40040A000300"},
        {Asn1("1010 1", 3, kUniversal), "030203A8"},
        {Asn1("", 3, kUniversal), "030100"},
        {Asn1::Sequence(Asn1::Null(), Asn1(), Text("a")), "30050500040161"},
    };
    for (const auto& [value, hex] : cases) {
        EXPECT_EQ(ToHex(value.Encode()), hex);
        EXPECT_TRUE(Decode(hex) == value) << hex;
    }
    EXPECT_EQ(ToHex(Asn1::EncodeLength(127) + Asn1::EncodeLength(200) + Asn1::EncodeLength(65536)),
              "7F81C883010000");
}

TEST(Asn1, ReadsWhatAgentsReallySend)
{
    // In turn: a length padded to six bytes, a counter without its leading zero, an integer too
    // long for the type, of which the low four bytes count, an integer without contents, a string
    // shorter than its length says, and a sequence of indefinite length, which ends at 0000 and
    // drops the FF.
    EXPECT_EQ(Decode("02 86 000000000001 07").ToInt32(), 7);
    EXPECT_EQ(Decode("41 01 FF").ToUInt32(), UINT32_MAX);
    EXPECT_EQ(Decode("02 06 AABB00000102").ToInt32(), 0x102);
    EXPECT_EQ(Decode("02 00").ToInt64(), 0);
    EXPECT_EQ(Decode("04 05 4142").ContentsAsString(), "AB");
    EXPECT_EQ(ToHex(Decode("30 80 020105 0000 FF").Encode()), "30800201050000");
}

TEST(Asn1, GivesTheEmptyValueForAnUnreadableHead)
{
    // The head breaks off before the length, inside a long tag or inside the length, or the length
    // exceeds 31 bits. The number of length bytes is not the reason: the six-byte length above is
    // accepted because its value is 1.
    for (const char* hex : {"", "30", "1F 81", "04 82 01", "04 84 80000000 41", "04 85 0100000001 41"})
        EXPECT_TRUE(Decode(hex).IsEmpty()) << hex;
}

TEST(Asn1, CountsHostileElementsWithoutFollowingThem)
{
    // The second element claims 0x7FFFFFFF bytes and so swallows the rest of the sequence; the
    // final 0500 is not a third element.
    EXPECT_EQ(Decode("30 0B 0500 04847FFFFFFF 41 0500").GetElementCount(), 2);
    // Half a million nested sequences count as one element. A decoder that called itself for each
    // level would run out of stack here.
    EXPECT_EQ(Asn1(FromHex("3080") * 500'000).GetElementCount(), 1);
}

TEST(Asn1, EditsItsElements)
{
    Asn1 list = Asn1::Sequence(Asn1(1), Text("two"));
    // Index -1 or one past the end appends and returns the real position. Before the swap the list
    // is 1, null, "two", 300, 5; the empty value was not inserted, so index 5 does not exist.
    EXPECT_EQ(list.InsertElement(Asn1(300), -1), 2);
    EXPECT_EQ(list.InsertElement(Asn1::Null(), 1), 1);
    EXPECT_EQ(list.InsertElement(Asn1(5), 9), 4);
    EXPECT_EQ(list.InsertElement(Asn1(), 7), 7);
    EXPECT_TRUE(list.SwapElements(3, 0));
    EXPECT_FALSE(list.SwapElements(0, 5));
    EXPECT_EQ(list.RemoveElement(1), 1);
    // Removing past the end takes the last element, the 5 at index 3.
    EXPECT_EQ(list.RemoveElement(7), 3);
    EXPECT_TRUE(list == Asn1::Sequence(Asn1(300), Text("two"), Asn1(1)));
    EXPECT_EQ(list.GetElement(1).ContentsAsString(), "two");
    EXPECT_TRUE(list.GetElement(3).IsEmpty());
    EXPECT_TRUE(list.GetElement(-1).IsEmpty());
}

TEST(Asn1, WritesItsContentsAsText)
{
    // Addresses use their first four or six bytes and ignore the rest. A date needs 8 bytes, or 11
    // with its offset from UTC, so 9 give no text. An unfinished name part or an impossible count
    // of unused bits also gives an empty text.
    const std::tuple<std::string (Asn1::*)() const, std::string_view, std::string_view> cases[] = {
        {&Asn1::OidToText, "2B 06 8F FF FF FF 7F", "1.3.6.4294967295"},
        {&Asn1::OidToText, "88 37 03", "2.999.3"},
        {&Asn1::OidToText, "2B 06 81", ""},
        {&Asn1::OidToText, "", ""},
        {&Asn1::BitStringToText, "03 FF A8", "11111111 10101"},
        {&Asn1::BitStringToText, "FF 01", ""},
        {&Asn1::IpAddressToText, "C0 A8 00 01 09", "192.168.0.1"},
        {&Asn1::IpAddressToText, "C0 A8 00", ""},
        {&Asn1::HardwareAddressToText, "00 1a 2b 3c 4d 5e 6f", "001A2B3C4D5E"},
        {&Asn1::DateAndTimeToText, "07C8 05 1A 0D 1E 0F 00", "1992/05/26 13:30:15.00"},
        {&Asn1::DateAndTimeToText, "0001 05 1A 0D 1E 0F 09 2D 04 00", "0001/05/26 13:30:15.09 (-04:00)"},
        {&Asn1::DateAndTimeToText, "07C8 05 1A 0D 1E 0F 00 2D", ""},
    };
    for (const auto& [toText, hex, text] : cases)
        EXPECT_EQ((Asn1::OctetString(FromHex(hex)).*toText)(), text) << hex;
}

} // namespace
} // namespace zrcm::snmp
