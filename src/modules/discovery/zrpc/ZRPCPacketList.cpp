#include "modules/discovery/zrpc/ZRPCPacketList.h"

#include "xml/ZRXmlElement.h"

namespace zrcm {

void CZRPCPacketList::Load(const CZRXmlElement& element)
{
    for (const CZRXmlElement& function : element.ChildElements("Function"))
        m_functions.emplace_back().Load(function);
}

void CZRPCPacketList::Reload(const CZRXmlElement& element)
{
    m_functions.clear();
    Load(element);
}

} // namespace zrcm
