#include "snmp/records/TarnOid.h"

#include <algorithm>
#include <charconv>

namespace zrcm::snmp {

size_t CTarnOid::GetArcCount() const
{
    return static_cast<size_t>(std::count(m_text.begin(), m_text.end(), '.')) + 1;
}

Result CTarnOid::ToArcs(std::span<uint32_t> arcs) const
{
    const size_t count = GetArcCount();
    if (count > arcs.size())
        return kBadParameter;

    std::string_view rest = m_text;
    for (uint32_t& arc : arcs.first(count)) {
        const std::string_view digits = rest.substr(0, rest.find('.'));
        rest.remove_prefix(std::min(digits.size() + 1, rest.size()));
        arc = 0;
        const char* pEnd = digits.data() + digits.size();
        const auto [pStop, error] = std::from_chars(digits.data(), pEnd, arc);
        if (pStop != pEnd || error == std::errc::result_out_of_range)
            return kInternalError;
    }
    return kOk;
}

std::vector<uint32_t> CTarnOid::GetArcs() const
{
    std::vector<uint32_t> arcs(GetArcCount());
    ToArcs(arcs);
    return arcs;
}

Result TarnOidToText(std::string& text, std::span<const uint32_t> arcs)
{
    if (arcs.empty())
        return kBadParameter;
    text = std::to_string(arcs.front());
    for (const uint32_t arc : arcs.subspan(1))
        (text += '.') += std::to_string(arc);
    return kOk;
}

} // namespace zrcm::snmp
