#pragma once

#include "snmp/records/TarnOctetString.h"

#include <span>
#include <string>
#include <vector>

namespace zrcm::snmp {

// An object identifier as dotted text. The text is kept and compared as given: a leading dot is an arc 0.
class CTarnOid
{
public:
    CTarnOid() = default;
    explicit CTarnOid(std::string text) : m_text(std::move(text)) {}

    void Assign(std::string_view text) { m_text = text; }
    void AssignText(const CTarnOctetString& text) { m_text = text.ToString(); }

    const std::string& GetString() const { return m_text; }
    CTarnOctetString ToOctetString() const { return CTarnOctetString::FromString(m_text); }
    bool IsEmpty() const { return m_text.empty(); }
    bool operator==(const CTarnOid&) const = default;

    // One more than there are dots.
    size_t GetArcCount() const;

    // kBadParameter when the arcs do not fit; kInternalError for an arc that is not a 32-bit number.
    Result ToArcs(std::span<uint32_t> arcs) const;
    // The arcs, which compare in the order of the MIB. Of a text that is not all 32-bit numbers, those from
    // the first that is not are not to be relied on.
    std::vector<uint32_t> GetArcs() const;

private:
    std::string m_text;
};

// kBadParameter without arcs.
Result TarnOidToText(std::string& text, std::span<const uint32_t> arcs);

} // namespace zrcm::snmp
