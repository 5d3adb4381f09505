#include "snmp/support/Scripted.h"

namespace zrcm::snmp {
namespace {

using namespace test;
using testing::ElementsAre;

using SnmpMessage = Scripted;

// BER in hex text, put together by hand so that any length can lie.
std::string Octets(uint64_t value, size_t count)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string hex;
    for (size_t i = count; i-- > 0;) {
        const uint64_t octet = value >> (8 * i) & 0xFF;
        (hex += kDigits[octet >> 4]) += kDigits[octet & 0xF];
    }
    return hex;
}

std::string LengthOf(size_t size)
{
    if (size < 0x80)
        return Octets(size, 1);
    return size < 0x100 ? "81" + Octets(size, 1) : "82" + Octets(size, 2);
}

// The length is the true one unless it says otherwise: "+1" claims an octet that is not there, "-1" one
// octet less than there is, "80" is the indefinite form, and anything else is sent as it stands.
std::string Element(std::string_view tag, const std::string& contents, std::string_view length = {})
{
    const size_t size = contents.size() / 2;
    std::string octets(tag);
    if (length == "80")
        return octets + "80" + contents + "0000";
    if (length == "+1" || length == "-1")
        return octets + LengthOf(length == "+1" ? size + 1 : size - 1) + contents;
    return octets + (length.empty() ? LengthOf(size) : std::string(length)) + contents;
}

std::string Base128(uint64_t number)
{
    std::string octets = Octets(number & 0x7F, 1);
    for (number >>= 7; number != 0; number >>= 7)
        octets.insert(0, Octets(0x80 | (number & 0x7F), 1));
    return octets;
}

// The OID 1.3 followed by these arcs.
std::string Oid(std::initializer_list<uint64_t> arcs)
{
    std::string contents = "2B";
    for (const uint64_t arc : arcs)
        contents += Base128(arc);
    return Element("06", contents);
}

std::string Repeat(std::string_view octets, size_t count)
{
    std::string repeated;
    for (size_t i = 0; i < count; ++i)
        repeated += octets;
    return repeated;
}

// A Response in version 2c to a Get of 1.3.1, element by element. "ID" stands for the request-id.
struct Shape
{
    std::string value;
    std::string name = Oid({1});
    std::string requestId = "ID";
    std::string errorStatus = "00";
    std::string errorIndex = "00";
    // The lengths of the levels, as Element takes them.
    std::string messageLength, pduLength, listLength, varBindLength;
    // Octets after the last element of a level, and after the message.
    std::string inVarBind, inList, inPdu, inMessage, after;

    Binary Build(int32_t id) const
    {
        const std::string varBind = Element("30", name + value + inVarBind, varBindLength);
        const std::string list = Element("30", varBind + inList, listLength);
        std::string idContents = requestId;
        idContents.replace(idContents.find("ID"), 2, Octets(static_cast<uint32_t>(id), 4));
        const std::string pdu = Element("A2",
                                        Element("02", idContents) + Element("02", errorStatus) +
                                            Element("02", errorIndex) + list + inPdu,
                                        pduLength);
        return FromHex(
            Element("30", "020101" + Element("04", "7075626C6963") + pdu + inMessage, messageLength) + after);
    }
};

// Gauge32 4224, which the cuts turn into 16.
const std::string kGauge4224 = "42021080";

// RFC 3417 allows only definite lengths, one-octet tags and primitive values; a message whose lengths or
// headers cannot be trusted, or whose names are not OIDs, tells nothing. None of these may leave a trace in
// the record.
TEST_F(SnmpMessage, IsDroppedWholeUnlessWellFormed)
{
    const std::string cut = "420210";
    const std::pair<std::string_view, Shape> cases[] = {
        // Cut inside, with the levels above the cut made to fit.
        {"value cut, message fits",
         {.value = cut, .pduLength = "+1", .listLength = "+1", .varBindLength = "+1"}},
        {"value cut, PDU fits", {.value = cut, .listLength = "+1", .varBindLength = "+1"}},
        {"value cut, list fits", {.value = cut, .varBindLength = "+1"}},
        {"value cut, varbind fits", {.value = cut}},
        {"text cut", {.value = "04034142"}},
        {"list longer than its PDU", {.value = kGauge4224, .pduLength = "-1"}},
        {"varbind longer than its list", {.value = kGauge4224, .listLength = "-1"}},
        {"message longer than the datagram", {.value = kGauge4224, .messageLength = "+1"}},
        {"value length 7FFFFFFF", {.value = "04847FFFFFFF41"}},
        {"length of 2^32", {.value = "0485010000000141"}},
        // Indefinite at each level.
        {"indefinite message", {.value = kGauge4224, .messageLength = "80"}},
        {"indefinite PDU", {.value = kGauge4224, .pduLength = "80"}},
        {"indefinite list", {.value = kGauge4224, .listLength = "80"}},
        {"indefinite varbind", {.value = kGauge4224, .varBindLength = "80"}},
        {"indefinite value", {.value = "048041420000"}},
        // Octets after the end of each level.
        {"after the message", {.value = kGauge4224, .after = "00"}},
        {"after the PDU", {.value = kGauge4224, .inMessage = "0500"}},
        {"after the list", {.value = kGauge4224, .inPdu = "0500"}},
        {"third element in a varbind", {.value = kGauge4224, .inVarBind = "0500"}},
        {"half an element in the list", {.value = kGauge4224, .inList = "30"}},
        {"request-id with junk before it", {.value = kGauge4224, .requestId = "0101010101010101ID"}},
        {"request-id 2^32 above", {.value = kGauge4224, .requestId = "01ID"}},
        {"error-status 2^32", {.value = kGauge4224, .errorStatus = "0100000000"}},
        {"error-index 2^32", {.value = kGauge4224, .errorIndex = "0100000000"}},
        // Names whose arcs do not fit, or that are not OIDs at all.
        {"name of 129 arcs", {.value = kGauge4224, .name = Element("06", "2B" + Repeat("01", 127))}},
        {"name arc led by 80", {.value = kGauge4224, .name = Element("06", "2B8001")}},
        {"name arc 2^32+1", {.value = kGauge4224, .name = Oid({(1ULL << 32) + 1})}},
        {"name arc 2^70", {.value = kGauge4224, .name = Element("06", "2B81" + Repeat("80", 9) + "00")}},
        {"name without octets", {.value = kGauge4224, .name = "0600"}},
        {"name of another type", {.value = kGauge4224, .name = "04022B01"}},
        // Values that are constructed, or whose tags take more than one octet.
        {"constructed value", {.value = "3003020101"}},
        {"constructed OCTET STRING", {.value = "2403040141"}},
        {"long-form tag", {.value = "5F410101"}},
        {"long-form tag of a low number", {.value = "1F020101"}},
    };
    retry.SetRetry(0);
    for (const auto& [label, shape] : cases) {
        onRequest = [&](const Sent& request) { Deliver(shape.Build(request.requestId)); };
        CTarnMibObjCollection record = Ask({"1.3.1"});
        const uint32_t before = Count(kInASNParseErrs);
        EXPECT_EQ(Get(record), kTimeout) << label;
        EXPECT_THAT(ValuesOf(record), ElementsAre("NULL")) << label;
        EXPECT_THAT(StatusesOf(record), ElementsAre(-1)) << label;
        EXPECT_EQ(Count(kInASNParseErrs), before + 1) << label;
    }
}

// Agents pad numbers with leading octets and write lengths in more octets than they need. The length field
// is kept as it came, for those who ask how the value was sent.
TEST_F(SnmpMessage, IsReadWhateverTheOctetCountOfAValueThatFits)
{
    const std::tuple<std::string_view, Shape, std::string, uint32_t> cases[] = {
        {"Gauge32 4224", {.value = kGauge4224}, "4224", 2},
        {"INTEGER 2^31-1", {.value = "0205007FFFFFFF"}, "2147483647", 5},
        {"INTEGER -2^31 padded", {.value = "0208FFFFFFFF80000000"}, "-2147483648", 8},
        {"INTEGER 5 in 9 octets", {.value = "0209" + Repeat("00", 8) + "05"}, "5", 9},
        {"Counter32 2^32-1", {.value = "410500FFFFFFFF"}, "4294967295", 5},
        {"TimeTicks 0 in 6 octets", {.value = "4306" + Repeat("00", 6)}, "0", 6},
        {"Counter64 2^64-1", {.value = "460900" + Repeat("FF", 8)}, "18446744073709551615", 9},
        {"OID arc 2^32-1", {.value = Oid({(1ULL << 32) - 1})}, "1.3.4294967295", 6},
        {"OID 2.999", {.value = Element("06", Base128(999 + 80))}, "2.999", 2},
        {"128 arcs", {.value = Element("06", "2B" + Repeat("01", 126))}, "1.3" + Repeat(".1", 126), 127},
        {"length in three octets", {.value = "048200024142"}, "AB", 0x820002},
        {"length in five octets", {.value = "0484000000024142"}, "AB", 2},
        {"request-id padded", {.value = kGauge4224, .requestId = "0000000000ID"}, "4224", 2},
        // Agents leave out the zero that keeps a counter's high bit from reading as a sign.
        {"Counter32 2^32-16 in four octets", {.value = "4104FFFFFFF0"}, "4294967280", 4},
        {"Counter32 2^32-1 padded after all", {.value = "41050000FFFFFF"}, "16777215", 5},
        {"Gauge32 128 in one octet", {.value = "420180"}, "128", 1},
        {"Gauge32 2^15 in two octets", {.value = "42028000"}, "32768", 2},
        {"TimeTicks 2^31 in four octets", {.value = "430480000000"}, "2147483648", 4},
        {"Counter64 2^64-1 in eight octets", {.value = "4608" + Repeat("FF", 8)}, "18446744073709551615", 8},
        {"Counter64 2^39 in five octets", {.value = "46058000000000"}, "549755813888", 5},
        {"list length padded", {.value = kGauge4224, .listLength = "840000000A"}, "4224", 2},
    };
    for (const auto& [label, shape, value, lengthField] : cases) {
        onRequest = [&](const Sent& request) { Deliver(shape.Build(request.requestId)); };
        CTarnMibObjCollection record = Ask({"1.3.1"});
        ASSERT_EQ(Get(record), kOk) << label;
        EXPECT_THAT(ValuesOf(record), ElementsAre(value)) << label;
        EXPECT_THAT(StatusesOf(record), ElementsAre(0)) << label;
        EXPECT_EQ(record[0].GetLengthField(), lengthField) << label;
    }
    EXPECT_EQ(Count(kInASNParseErrs), 0U);
}

// A message whose every element is whole keeps what it holds when one value cannot be read as its type: that
// varbind stands as noSuchInstance of the name the agent gave, and the one beside it is read.
TEST_F(SnmpMessage, ReadsAValueThatDoesNotFitItsTypeAsNoSuchInstance)
{
    const std::pair<std::string_view, std::string> cases[] = {
        {"INTEGER 2^32", "02050100000000"},
        {"INTEGER 2^64", "020901" + Repeat("00", 8)},
        {"INTEGER 2^312", "022801" + Repeat("00", 39)},
        {"INTEGER 2^31", "02050080000000"},
        {"INTEGER -2^31-1", "0205FF7FFFFFFF"},
        {"INTEGER without octets", "0200"},
        {"Counter32 2^32", "41050100000000"},
        {"Counter32 of 5 octets", "41050123456789"},
        {"Counter32 of 5 octets with the high bit", "4105FFFFFFFFF0"},
        {"Counter32 without octets", "4100"},
        {"Gauge32 2^32", "42050100000000"},
        {"TimeTicks 2^32", "43050100000000"},
        {"Counter64 2^64", "460901" + Repeat("00", 8)},
        {"Counter64 of 9 octets with the high bit", "4609" + Repeat("FF", 9)},
        {"IpAddress of 5 octets", "40050A00000100"},
        {"IpAddress of 3 octets", "40030A0000"},
        {"IpAddress without octets", "4000"},
        {"OID arc 2^32+5", Oid({(1ULL << 32) + 5})},
        {"OID second arc 2^32 under 2", Element("06", Base128((1ULL << 32) + 80))},
        {"OID of 129 arcs", Element("06", "2B" + Repeat("01", 127))},
        {"OID arc led by 80", Element("06", "2B8001")},
        {"OID last arc cut", Element("06", "2B81")},
        {"OID without octets", "0600"},
        {"UInteger32", "470105"},
        {"NsapAddress", "450100"},
        {"BIT STRING", "03020000"},
        {"BOOLEAN", "0101FF"},
        {"context 3", "8300"},
        {"private 1", "C100"},
        {"NULL with contents", "050100"},
        {"noSuchObject with contents", "800100"},
        {"endOfMibView with contents", "820100"},
    };
    const std::string neighbour = Element("30", Oid({2}) + kGauge4224);
    for (const auto& [label, value] : cases) {
        const Shape shape{.value = value, .inList = neighbour};
        onRequest = [&](const Sent& request) { Deliver(shape.Build(request.requestId)); };
        CTarnMibObjCollection record = Ask({"1.3.1", "1.3.2"});
        ASSERT_EQ(Get(record), kOk) << label;
        EXPECT_THAT(ValuesOf(record), ElementsAre("0", "4224")) << label;
        EXPECT_THAT(StatusesOf(record), ElementsAre(kStatusNoSuchInstance, 0)) << label;
        EXPECT_TRUE(record[0].IsUnreadable()) << label;
        EXPECT_FALSE(record[1].IsUnreadable()) << label;
    }
    EXPECT_EQ(Count(kInASNParseErrs), 0U);
}

} // namespace
} // namespace zrcm::snmp
