#include "snmp/records/TarnOctetString.h"

#include <algorithm>

namespace zrcm::snmp {

Result CTarnOctetString::AssignString(std::string_view text)
{
    const Result result = StoreCopy([&] { m_bytes = text; });
    if (result != kOk)
        Clear();
    return result;
}

CTarnOctetString& CTarnOctetString::operator=(std::string_view text)
{
    m_bytes = text;
    return *this;
}

CTarnOctetString& CTarnOctetString::operator+=(std::string_view text)
{
    m_bytes += text;
    return *this;
}

void CTarnOctetString::Clear()
{
    std::fill(m_bytes.begin(), m_bytes.end(), '\0');
    m_bytes.clear();
}

} // namespace zrcm::snmp
