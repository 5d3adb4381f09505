#pragma once

#include "modules/snmp/definitions/ZRSNMPPDU.h"
#include "snmp/records/MibObjCollection.h"

#include <optional>
#include <string_view>

namespace zrcm {

class CZRProperty;
class CZRSNMPReading;
class CZRVariant;

// Stores the answers that a request record holds, in what the call reads if it keeps one, else in the target.
// Readers of the target see all the values of one response appear together.
class CZRSNMPResponse
{
public:
    CZRSNMPResponse(CZRTarget& target, const snmp::CTarnMibObjCollection& record, uint32_t snmpVersion,
                    CZRSNMPReading* pReading = nullptr)
        : m_target(target),
          m_record(record),
          m_snmpVersion(snmpVersion),
          m_pReading(pReading)
    {}

    // Stores the answer of each entry that was asked, marks it answered and moves it on to the answer's name.
    // For a get or a set, false at the first entry for which the agent has nothing; any other error of the
    // agent is raised, and so is every refusal of a record that is not piecewise, as a set's is. A get-next
    // follows each column on its own: an entry whose answer does not advance within its subtree, or says
    // there is nothing, ends, and the others move on. It is false when none did. A value that cannot be read
    // as its type is never stored: its field stays unread. In a piecewise record an object that the agent
    // refused ends alone, and those that it refused together with it are left to be asked again. The call's
    // reading learns of each refusal.
    bool expandResponse(ZRSNMP_REQUEST_PDU_TYPE type, ZRSNMP_OID_LIST& list);
    // Whether any answer has been stored since this object was made.
    bool HasStored() const { return m_stored; }

    // Takes the answers by position. Beside the value at PATH it writes PATH + "DirectContentsTag",
    // "DirectContentsLength" and "DirectNextOID", and beside the first "DirectErrorStatus" and
    // "DirectErrorIndex". A set leaves out the value and the next OID.
    void StoreDirectResult(ZRSNMP_REQUEST_PDU_TYPE type, const ZRSNMP_OID_LIST& list);

    // The arcs of the name that follow the base, none if the two are equal. Nothing for a name outside the
    // base's subtree, or longer than an OID may be.
    static std::optional<std::string_view> FindIndex(const snmp::CTarnOid& name, std::string_view base);

private:
    // The first answer in the subtree, or with `exact` of that very name; null without one.
    const snmp::CTarnMibObj* FindResponseMibObj(std::string_view base, bool exact) const;
    bool ExpandEntry(ZRSNMP_REQUEST_PDU_TYPE type, ZRSNMP_OID_ENTRY& entry);
    bool ExpandNext(ZRSNMP_OID_LIST& list);
    bool IsAskedAgain(const snmp::CTarnMibObj& answer) const;
    bool IsRefused(const snmp::CTarnMibObj& answer) const;
    bool IsPastTheMib(const snmp::CTarnMibObj& answer) const;
    void NoteRefusal(const snmp::CTarnMibObj& answer) const;
    void StoreDirectError(const ZRSNMP_OID_LIST& list);
    void StoreAnswer(const snmp::CTarnMibObj& answer, const ZRSNMP_OID_ENTRY& entry);
    // Where the answer goes, in the target or in the reading; null where the definition gives it no place.
    CZRVariant* MakeProperty(const snmp::CTarnOid& name, const ZRSNMP_OID_ENTRY& entry);
    CZRVariant* StageValue(const snmp::CTarnOid& name, const ZRSNMP_OID_ENTRY& entry);
    // The index of a table's cell; nothing for an answer outside the column.
    static std::optional<std::string_view> FindRow(const snmp::CTarnOid& name, const ZRSNMP_OID_ENTRY& entry);
    void StoreResponseValue(const snmp::CTarnMibObj& answer, const CZRSNMPOID& definition,
                            CZRVariant& value) const;

    CZRTarget& m_target;
    const snmp::CTarnMibObjCollection& m_record;
    const uint32_t m_snmpVersion;
    CZRSNMPReading* const m_pReading;
    bool m_stored = false;
};

} // namespace zrcm
