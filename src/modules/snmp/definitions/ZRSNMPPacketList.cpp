#include "modules/snmp/definitions/ZRSNMPPacketList.h"

#include "modules/snmp/ZRSNMPErrors.h"
#include "xml/ZRXmlElement.h"

namespace zrcm {

void CZRSNMPPacketList::Analyzes(const CZRXmlElement& element)
{
    m_name = ZRRequireSNMPAttribute(kSnmpModule, element, "name");
    m_pdus.clear();
    m_operations.clear();
    for (const CZRXmlElement& child : element.ChildElements()) {
        const CZRString& tag = child.GetTagName();
        if (tag == "PDU")
            m_pdus.emplace_back().Analyzes(child);
        else if (tag == "Operation")
            m_operations.emplace_back().Analyzes(child);
        else if (tag == "OID")
            ZRRaiseSNMPDefinitionError(kSnmpModule, child, "name");
    }
}

} // namespace zrcm
