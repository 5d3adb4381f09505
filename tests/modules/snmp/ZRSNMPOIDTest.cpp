// The conversions of an OBJECT IDENTIFIER between dotted text and contents octets, and the text that a
// device carries in one.

#include "modules/snmp/definitions/ZRSNMPOID.h"
#include "foundation/error/ZROperation.h"
#include "framework/definitions/ZRDefineFormatException.h"
#include "modules/snmp/definitions/ZRSNMPDefinitions.h"
#include "xml/ZRXmlDocument.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

std::string Hex(ZRBytesView bytes)
{
    std::string text;
    for (const uint8_t byte : bytes) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        text += text.empty() ? "" : " ";
        text += {kDigits[byte >> 4], kDigits[byte & 0x0F]};
    }
    return text;
}

ZRBytes Bytes(std::initializer_list<uint8_t> bytes)
{
    return bytes;
}

TEST(SnmpOid, EncodesDottedTextArcByArc)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"1.3.6.1.2.1.43.11.1.1.9.1.1", "2B 06 01 02 01 2B 0B 01 01 09 01 01"},
        {"1.3.6.1.3.300", "2B 06 01 03 82 2C"},
        {"1.3", "2B"},
        {"1", "28"},
        {"0.0", "00"},
        {"1.3.6.1.3.127", "2B 06 01 03 7F"},
        {"1.3.6.1.3.128", "2B 06 01 03 81 00"},
        {"1.3.6.1.3.255", "2B 06 01 03 81 7F"},
        // What is no number counts as an arc 0.
        {".1.3", "01 03"},
        {"1.3.", "2B 00"},
        {"1.x.6", "28 06"},
        {"..", "00 00"},
    };
    for (const auto& [text, octets] : cases)
        EXPECT_EQ(Hex(CZRSNMPOID::ToOIDOctets(text)), octets) << text;
}

TEST(SnmpOid, DecodesOctetsUpToAnUnfinishedLastArc)
{
    const std::pair<ZRBytes, std::string_view> cases[] = {
        {Bytes({0x2B, 0x06, 0x01, 0x02, 0x01, 0x19, 0x03, 0x01, 0x02}), "1.3.6.1.2.1.25.3.1.2"},
        {Bytes({0x2B, 0x06, 0x01}), "1.3.6.1"},
        {Bytes({0x2B, 0x81, 0x00}), "1.3.128"},
        {Bytes({0x2B}), "1.3"},
        {Bytes({0x2B, 0x86}), "1.3.6"},
        {Bytes({}), ""},
    };
    for (const auto& [octets, text] : cases)
        EXPECT_EQ(CZRSNMPOID::ToOIDString(octets).View(), text) << Hex(octets);
}

// An OID that would go out as another one, or that no agent could take, is refused when the definitions load.
TEST(SnmpOid, OfADefinitionIsAFormatErrorUnlessItGoesOutAsWritten)
{
    const std::pair<std::string_view, bool> cases[] = {
        {R"(<OID name="x" oid="1.3.6.1.2.1.1.4294967302.0"/>)", false},
        {R"(<OID name="x" oid="3.1.2"/>)", false},
        {R"(<OID name="x" oid="1"/>)", false},
        {R"(<OID name="x" oid="1.40"/>)", false},
        {R"(<OID name="x" oid="1.3..6"/>)", false},
        {R"(<OID name="x" oid="1.3.six"/>)", false},
        {R"(<OID name="x" oid="1.3.06.1"/>)", false},
        {R"(<OID name="x" oid="2.4294967216"/>)", false},
        {R"(<OID name="x" oid="2.4294967215"/>)", true},
        {R"(<OID name="p" oid="1.3"/><OID name="x" parentName="p" oid="4294967296"/>)", false},
        {R"(<OID name="x" oid="1.3.6.1.2.1.1.4294967295.0"/>)", true},
        {R"(<OID name="x" oid="2.999"/>)", true},
        {R"(<OID name="p" oid="1.3"/><OID name="x" parentName="p" oid="6.1"/>)", true},
        {R"(<OID name="p" oidPath="Where"/><OID name="x" parentName="p" oid="1"/>)", true},
    };
    for (const auto& [oids, sound] : cases) {
        CZRXmlDocument document;
        document.LoadText("<SNMP>" + std::string(oids) + "</SNMP>");
        const ZRFailure failure = ZRTry("test", [&] { CZRSNMPDefinitions{document}; });
        EXPECT_EQ(static_cast<bool>(failure), !sound) << oids;
        EXPECT_EQ(ZRAs<EZRDefineFormatException>(failure) != nullptr, !sound) << oids;
    }
}

// Definitions whose object "value" takes its text from behind the prefixes that it names.
CZRSNMPDefinitions DefineValueWithPrefixes(std::string_view prefixes)
{
    CZRXmlDocument document;
    document.LoadText(R"(<SNMP><OID name="p" oid="1.3.6.1.3.1"/><OID name="q" oid="1.3.6.1.3"/>)"
                      R"(<OID name="value" oid="1.3.6.1.3.9" type="oidString" oidStringPrefix=")" +
                      std::string(prefixes) + R"("/></SNMP>)");
    return CZRSNMPDefinitions(document);
}

TEST(SnmpOid, TakesTextOnlyFromBehindTheFirstPrefixThatFits)
{
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"p", "1.3.6.1.3.1.3.65.66.67", "ABC"},
        // The length says four, and three follow.
        {"p", "1.3.6.1.3.1.4.65.66.67", ""},
        {"p", "1.3.6.1.3.1", ""},
        {"p", "1.3.6.1.4.1.3.65.66.67", ""},
        // The first prefix decides, although the second would give a text.
        {"q,p", "1.3.6.1.3.1.3.65.66.67", ""},
        {"p,q", "1.3.6.1.3.1.3.65.66.67", "ABC"},
        // No name is trimmed, so " p" is no prefix.
        {"x, p", "1.3.6.1.3.1.3.65.66.67", ""},
        {"x,,p", "1.3.6.1.3.1.3.65.66.67", "ABC"},
    };
    for (const auto& [prefixes, oid, text] : cases) {
        const CZRSNMPDefinitions definitions = DefineValueWithPrefixes(prefixes);
        EXPECT_EQ(definitions.FindOID("value")->GetOIDString(CZRSNMPOID::ToOIDOctets(oid)).View(), text)
            << prefixes << " " << oid;
    }
}

} // namespace
} // namespace zrcm
