#include "modules/snmp/definitions/ZRSNMPOID.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/error/ZROperation.h"
#include "foundation/text/ZRDecimal.h"
#include "framework/definitions/ZRDefineFormatException.h"
#include "modules/snmp/ZRSNMPErrors.h"
#include "modules/snmp/definitions/ZRSNMPDefinitions.h"
#include "snmp/ber/Asn1.h"
#include "snmp/message/WellFormed.h"
#include "xml/ZRXmlElement.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace zrcm {
namespace {

constexpr uint64_t kArcsPerRoot = 40;
constexpr uint8_t kGroupBits = 0x7F;

struct TypeWord
{
    std::string_view word;
    ZRSNMPValueType type;
};

constexpr TypeWord kTypeWords[] = {
    {"integer", ZRSNMPValueType::Integer},
    {"octetString", ZRSNMPValueType::OctetString},
    {"oid", ZRSNMPValueType::Oid},
    {"ipAddress", ZRSNMPValueType::IpAddress},
    {"counter", ZRSNMPValueType::Counter},
    {"counter64", ZRSNMPValueType::Counter64},
    {"gauge", ZRSNMPValueType::Gauge},
    {"timeTicks", ZRSNMPValueType::TimeTicks},
    {"oidString", ZRSNMPValueType::OidString},
};

std::optional<ZRSNMPValueType> ReadType(const CZRXmlElement& element)
{
    const CZRString& written = element.GetAttribute("type");
    if (written.IsEmpty())
        return std::nullopt;
    for (const auto& [word, type] : kTypeWords) {
        if (ZREqualsNoCase(written, word))
            return written == word ? std::optional(type) : std::nullopt;
    }
    ZRRaiseSNMPDefinitionError(kSnmpModule, element, "type");
}

// Keeps empty pieces.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (size_t start = 0; start <= text.size(); start += pieces.back().size() + 1)
        pieces.push_back(text.substr(start, text.find(separator, start) - start));
    return pieces;
}

uint64_t ReadArc(std::string_view piece)
{
    return CZRString(piece).ToUInt(0);
}

constexpr size_t kFewestArcs = 2;
constexpr uint32_t kLastRootArc = 2;

} // namespace

void CZRSNMPOID::Analyzes(const CZRXmlElement& element)
{
    m_name = ZRRequireSNMPAttribute(kSnmpModule, element, "name");
    m_parentName = element.GetAttribute("parentName");
    m_oid = element.GetAttribute("oid");
    m_oidPath = element.GetAttribute("oidPath");
    if (m_oid.IsEmpty() && m_oidPath.IsEmpty())
        ZRRaiseSNMPDefinitionError(kSnmpModule, element, "oid");
    m_type = ReadType(element);
    m_prefixNames = element.GetAttribute("oidStringPrefix");
    m_table = element.GetAttributeBool("table");
    m_propertyPath = element.GetAttribute("propertyPath");
    m_parentPropertyPath = element.GetAttribute("parentPropertyPath");
    m_timeStumpPath = element.GetAttribute("timeStumpPath");
}

void CZRSNMPOID::MakeFullOID(const CZRSNMPDefinitions& definitions)
{
    std::vector<const CZRSNMPOID*> chain{this};
    while (const CZRSNMPOID* pParent = definitions.FindOID(chain.back()->GetParentName())) {
        // Only a circle is longer than the whole set.
        if (chain.size() > definitions.GetOIDCount())
            ZRRaise<EZRDefineFormatException>(kSnmpModule, m_name, "parentName");
        chain.push_back(pParent);
    }

    m_fullOid.Empty();
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
        if (!m_fullOid.IsEmpty())
            m_fullOid += '.';
        m_fullOid += (*link)->GetOID();
    }
    // An identifier that comes from a property is judged when it is asked for.
    const bool written =
        std::ranges::none_of(chain, [](const CZRSNMPOID* pLink) { return pLink->GetOID().IsEmpty(); });
    if (written && !IsValidOID(m_fullOid))
        ZRRaise<EZRDefineFormatException>(kSnmpModule, m_name, "oid");
}

void CZRSNMPOID::MakeOIDStringPrefix(const CZRSNMPDefinitions& definitions)
{
    m_prefixes.clear();
    for (const std::string_view name : Split(m_prefixNames, ',')) {
        if (const CZRSNMPOID* pPrefix = definitions.FindOID(name))
            m_prefixes.push_back(ToOIDOctets(pPrefix->GetFullOID()));
    }
}

CZRString CZRSNMPOID::GetOIDString(ZRBytesView octets) const
{
    for (const ZRBytes& prefix : m_prefixes) {
        CZRByteReader reader(octets);
        if (!std::ranges::equal(reader.Take(prefix.size()), prefix) || reader.AtEnd())
            continue;
        const ZRBytesView text = reader.Take(reader.ReadU8());
        return reader.IsOk() && reader.AtEnd() ? CZRString(text) : CZRString();
    }
    return {};
}

bool CZRSNMPOID::IsValidOID(std::string_view text)
{
    const std::vector<std::string_view> pieces = Split(text, '.');
    std::vector<uint32_t> arcs;
    for (const std::string_view piece : pieces) {
        const std::optional<uint32_t> arc = ZRReadPlainDecimal<uint32_t>(piece);
        if (!arc)
            return false;
        arcs.push_back(*arc);
    }
    return arcs.size() >= kFewestArcs && arcs.size() <= snmp::kMostOidArcs && arcs[0] <= kLastRootArc &&
           (arcs[0] == kLastRootArc || arcs[1] < kArcsPerRoot) &&
           arcs[0] * kArcsPerRoot + arcs[1] <= std::numeric_limits<uint32_t>::max();
}

std::optional<CZRString> CZRSNMPOID::ReadValidOID(ZRBytesView octets)
{
    if (!snmp::IsSoundOid(octets))
        return std::nullopt;
    CZRString text(snmp::Asn1::DecodeOid(octets));
    return IsValidOID(text) ? std::optional(std::move(text)) : std::nullopt;
}

ZRBytes CZRSNMPOID::ToOIDOctets(std::string_view text)
{
    if (text.empty())
        ZRRaiseSNMPError(kSnmpModule, kSnmpEmptyOid);

    const std::vector<std::string_view> arcs = Split(text, '.');
    ZRBytes octets = ToOIDOctet(ReadArc(arcs[0]) * kArcsPerRoot + (arcs.size() > 1 ? ReadArc(arcs[1]) : 0));
    for (size_t i = 2; i < arcs.size(); ++i) {
        const ZRBytes arc = ToOIDOctet(ReadArc(arcs[i]));
        octets.insert(octets.end(), arc.begin(), arc.end());
    }
    return octets;
}

ZRBytes CZRSNMPOID::ToOIDOctet(uint64_t subIdentifier)
{
    const snmp::Binary encoded = snmp::Asn1::EncodeBase128(subIdentifier);
    const ZRBytesView octets = encoded;
    return {octets.begin(), octets.end()};
}

CZRString CZRSNMPOID::ToOIDString(ZRBytesView octets)
{
    if (octets.empty())
        return {};
    // An unfinished last arc ends with the data.
    ZRBytes finished(octets.begin(), octets.end());
    finished.back() &= kGroupBits;
    return snmp::Asn1::DecodeOid(finished);
}

} // namespace zrcm
