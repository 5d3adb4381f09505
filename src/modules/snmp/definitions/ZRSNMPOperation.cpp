#include "modules/snmp/definitions/ZRSNMPOperation.h"

#include "modules/snmp/ZRSNMPErrors.h"
#include "xml/ZRXmlElement.h"

namespace zrcm {

void CZRSNMPOperation::Analyzes(const CZRXmlElement& element)
{
    m_community = ZRRequireSNMPAttribute(kSnmpModule, element, "community");
    m_typeOid = ZRRequireSNMPAttribute(kSnmpModule, element, "typeOID");
    m_settingOid = ZRRequireSNMPAttribute(kSnmpModule, element, "settingOID");
    m_statusOid = element.GetAttribute("statusOID");
    m_operationType = element.GetAttributeInt("operationType", 0);
}

} // namespace zrcm
