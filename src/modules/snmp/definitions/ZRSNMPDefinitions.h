#pragma once

#include "modules/snmp/definitions/ZRSNMPOID.h"
#include "modules/snmp/definitions/ZRSNMPPacketList.h"

#include <map>
#include <string_view>

namespace zrcm {

class CZRXmlDocument;

// The packet lists and OID definitions of one document: the module's, or the one that a direct request brings
// along. They do not change, so any number of threads may read them.
class CZRSNMPDefinitions
{
public:
    CZRSNMPDefinitions() = default;
    // Raises `EZRDefineFormatException` at the first faulty element.
    explicit CZRSNMPDefinitions(const CZRXmlDocument& document);

    // Null for an unknown name.
    const CZRSNMPPacketList* FindPacketList(std::string_view name) const;
    const CZRSNMPOID* FindOID(std::string_view name) const;
    size_t GetOIDCount() const { return m_oids.size(); }

private:
    std::map<CZRString, CZRSNMPPacketList, std::less<>> m_packetLists;
    std::map<CZRString, CZRSNMPOID, std::less<>> m_oids;
};

} // namespace zrcm
