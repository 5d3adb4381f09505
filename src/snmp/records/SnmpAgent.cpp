#include "snmp/records/SnmpAgent.h"

#include <ctime>

namespace zrcm::snmp {

void CSnmpv3UsmAgent::SetEngineTime(uint32_t boots, uint32_t time)
{
    m_snmpEngineBoots = boots;
    m_snmpEngineTime = time;
    m_syncTime = std::time(nullptr);
}

uint32_t CSnmpv3UsmAgent::EstimateEngineTime() const
{
    return m_snmpEngineTime + static_cast<uint32_t>(std::time(nullptr) - m_syncTime);
}

} // namespace zrcm::snmp
