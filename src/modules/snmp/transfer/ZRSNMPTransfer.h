#pragma once

#include "modules/snmp/ZRSNMPSettings.h"
#include "modules/snmp/definitions/ZRSNMPPDU.h"
#include "modules/snmp/transfer/ZRSNMPTransport.h"
#include "snmp/manager/TarnSnmpSyncManager.h"

#include <memory>
#include <optional>

namespace zrcm {

class CZRSNMPReading;

// The exchange of one PDU, in a session of its own: a single request, or for a walk one for each row. All
// that it is given must outlive it.
class CZRSNMPTransfer
{
public:
    // `objectsPerMessage` is what the call has learnt of the agent: the most objects that it answered in one
    // message after it found a larger one too big, 0 while it has found none. Each request keeps to it and
    // adds to it. Answers go into the call's reading, or without one into the target.
    CZRSNMPTransfer(snmp::CTarnSnmpSyncManager& manager, snmp::CTarnSnmpAgent& agent,
                    CZRSNMPTransport& transport, const ZRSNMPSettings& settings, CZRSNMPPDU& pdu,
                    int32_t& objectsPerMessage, CZRSNMPReading* pReading);
    CZRSNMPTransfer(const CZRSNMPTransfer&) = delete;
    CZRSNMPTransfer& operator=(const CZRSNMPTransfer&) = delete;
    ~CZRSNMPTransfer();

    // Runs once. A walk follows each column until it ends, and has succeeded if any column moved on, even to
    // a value that it could not read. A get, a walk and JOBMIB are read piecewise: an object that the agent
    // refuses alone ends, and leaves its field unread. A direct request never walks, and records the agent's
    // errors instead of raising them; neither it nor a set is read piecewise.
    bool Run(const CZRSNMPDefinitions& definitions, CZRTarget* pTarget, bool direct);

private:
    // Null when the settings make no user.
    std::unique_ptr<snmp::CTarnSnmpUser> CreateUser() const;
    bool Get(CZRTarget& target, snmp::CTarnSnmpUser& user);
    bool Walk(CZRTarget& target, snmp::CTarnSnmpUser& user);
    // Asks for the entries that have neither ended nor been answered; false when there are none.
    bool Exchange(CZRTarget& target, snmp::CTarnSnmpUser& user);
    // Replaces the record's varbinds by the answers.
    snmp::Result SendRequest(snmp::CTarnSnmpUser& user);
    snmp::Result PrepareEngine(snmp::CSnmpv3UsmUser& user, snmp::CTarnRetryInfo& retry);
    // Whether an operation's step has succeeded; nothing if the answer is to be handled like any other.
    std::optional<bool> JudgeStep(uint32_t pass, bool direct);
    // Whether to ask again for the entries that an answer left without their own, of the `leftBefore` asked.
    bool AsksAgain(size_t leftBefore);

    snmp::CTarnSnmpSyncManager& m_manager;
    snmp::CTarnSnmpAgent& m_agent;
    const std::string_view m_peer;
    const ZRSNMPSettings& m_settings;
    CZRSNMPPDU& m_pdu;
    ZRSNMP_OID_LIST m_list;
    snmp::CTarnMibObjCollection m_record;
    int32_t& m_objectsPerMessage;
    CZRSNMPReading* const m_pReading;
    const uint32_t m_session;
};

} // namespace zrcm
