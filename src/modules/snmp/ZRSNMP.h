#pragma once

#include "framework/module/ZRModInstanceIF.h"
#include "modules/snmp/ZRSNMPSettings.h"
#include "modules/snmp/definitions/ZRSNMPDefinitions.h"
#include "snmp/manager/TarnSnmpSyncManager.h"

namespace zrcm {

class CZRSNMPReading;

// What the method "Operation" leaves in the call's result. A device's own status of -3 or less is passed on
// as it is.
inline constexpr int32_t kSnmpOperationDone = 1;
inline constexpr int32_t kSnmpOperationFailed = -1;
inline constexpr int32_t kSnmpOperationUnavailable = -2;
inline constexpr int32_t kSnmpOperationNoRow = -3;
inline constexpr int32_t kSnmpOperationWalkFailed = -4;
inline constexpr int32_t kSnmpOperationGetFailed = -5;
inline constexpr int32_t kSnmpOperationSetFailed = -6;

// An instance of the SNMP module, whose first child carries the messages. Its method "Request" sends the PDUs
// of a packet list, and "Operation" runs the list's first operation to its end. A list of definitions shows
// in the target only when it has ended well, and then shows what it read and nothing else; an operation and a
// direct request write as they go.
//
// The list is named by the parameter "packetListName", or else by the method. An unknown one is no error,
// since the same name goes to the instances of other protocols. A whole definition document in place of the
// name makes a direct request.
class CZRSNMP final : public IZRModInstanceIF
{
public:
    explicit CZRSNMP(const CZRSNMPDefinitions& definitions) : m_definitions(definitions) {}

    void CreateInstance(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    void Stop(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;

private:
    struct Call
    {
        CZRModuleInstance& instance;
        const CZRSNMPPacketList& list;
        // Where the list's OID names are looked up.
        const CZRSNMPDefinitions& definitions;
        bool direct = false;
    };

    void Run(const Call& call);
    void Request(const Call& call);
    int32_t Operation(const Call& call);
    int32_t AwaitOperation(const Call& call, int32_t row);
    // One step of the list's operation: the row found, the value read, or an operation's result.
    int32_t requestOperation(const Call& call, ZRSNMP_REQUEST_PDU_TYPE type, int32_t row);
    // False when there was nothing to send, or the agent lacks what was asked for. Other failures are raised.
    // The answers go into the reading, or without one into the target.
    bool TransferPacket(const Call& call, CZRSNMPPDU& pdu, CZRSNMPReading* pReading = nullptr);

    const CZRSNMPDefinitions& m_definitions;
    ZRSNMPSettings m_settings;
    snmp::CTarnSnmpSyncManager m_manager;
    // What version 3 has learnt about the engine.
    snmp::CTarnSnmpAgent m_agent;
    // What this call has learnt of the agent's limit; see `CZRSNMPTransfer`.
    int32_t m_objectsPerMessage = 0;
};

} // namespace zrcm
