#pragma once

#include "modules/snmp/definitions/ZRSNMPOID.h"
#include "modules/snmp/definitions/ZRSNMPPDU.h"
#include "snmp/records/MibObjCollection.h"

namespace zrcm {

class CZRVariant;

// Fills a request record with what a PDU asks for next, or with the target's values that it is to set.
class CZRSNMPVarBinds
{
public:
    CZRSNMPVarBinds(CZRTarget& target, snmp::CTarnMibObjCollection& record, uint32_t snmpVersion)
        : m_target(target),
          m_record(record),
          m_snmpVersion(snmpVersion)
    {}

    // False when there is nothing to send. A set takes only the properties that are flagged as modified.
    bool BuildVarBindList(const CZRSNMPPDU& pdu, const ZRSNMP_OID_LIST& list);

private:
    void AddModifiedValues(const ZRSNMP_OID_ENTRY& entry);
    // False for a value that does not fit the type, lest some default be written to the device.
    bool ConvertValue(ZRSNMPValueType type, const CZRVariant& value, snmp::CTarnMibObj& varBind) const;

    CZRTarget& m_target;
    snmp::CTarnMibObjCollection& m_record;
    const uint32_t m_snmpVersion;
};

} // namespace zrcm
