#pragma once

#include "modules/discovery/zrpc/ZRPCFunction.h"

#include <vector>

namespace zrcm {

// A "PacketList" element: the functions that one call runs, in order.
class CZRPCPacketList
{
public:
    using Iterator = std::vector<CZRPCFunction>::const_iterator;

    const CZRString& GetName() const { return m_name; }
    void SetName(std::string_view name) { m_name = name; }

    // Append the element's functions, or replace the present ones by them.
    void Load(const CZRXmlElement& element);
    void Reload(const CZRXmlElement& element);

    uint32_t GetCount() const { return static_cast<uint32_t>(m_functions.size()); }
    Iterator GetIterator() const { return m_functions.begin(); }
    bool IsEnd(Iterator position) const { return position == m_functions.end(); }

private:
    CZRString m_name;
    std::vector<CZRPCFunction> m_functions;
};

} // namespace zrcm
