#pragma once

#include "modules/snmp/definitions/ZRSNMPOperation.h"
#include "modules/snmp/definitions/ZRSNMPPDU.h"

#include <vector>

namespace zrcm {

// A `PacketList` element: what one call asks of a device, in document order.
class CZRSNMPPacketList
{
public:
    // Replaces what the list held.
    void Analyzes(const CZRXmlElement& element);

    const CZRString& GetName() const { return m_name; }
    const std::vector<CZRSNMPPDU>& GetPDUs() const { return m_pdus; }
    uint32_t GetPDUCount() const { return static_cast<uint32_t>(m_pdus.size()); }
    const std::vector<CZRSNMPOperation>& GetOperations() const { return m_operations; }

private:
    CZRString m_name;
    std::vector<CZRSNMPPDU> m_pdus;
    std::vector<CZRSNMPOperation> m_operations;
};

} // namespace zrcm
