#pragma once

#include "snmp/ber/BerReader.h"
#include "snmp/records/MibObjCollection.h"

namespace zrcm::snmp {

class CTarnSnmpManager;

// What goes into one request message. Only version 3 uses the msgID and the agent.
struct OutgoingRequest
{
    int32_t requestId;
    int32_t msgId;
    const CTarnSnmpAgent& agent;
    CTarnSnmpUser& user;
    const Asn1& varBinds;
};

// Builds and reads the messages of one SNMP version. An object is made for one message and keeps no state;
// what a version does not offer gives kNotReady.
class ACSnmpOperation
{
public:
    explicit ACSnmpOperation(CTarnSnmpManager& manager) : m_manager(manager) {}
    ACSnmpOperation(const ACSnmpOperation&) = delete;
    ACSnmpOperation& operator=(const ACSnmpOperation&) = delete;
    virtual ~ACSnmpOperation() = default;

    // Null for a number that is no SNMP version.
    static std::unique_ptr<ACSnmpOperation> Create(uint32_t version, CTarnSnmpManager& manager,
                                                   uint32_t msgMaxSize);

    // Each appends the message to the output's contents, or leaves them alone when it fails.
    Result Get(const OutgoingRequest& request, Asn1& output);
    Result GetNext(const OutgoingRequest& request, Asn1& output);
    Result Set(const OutgoingRequest& request, Asn1& output);
    virtual Result GetBulk(const OutgoingRequest& request, int32_t nonRepeaters, int32_t maxRepetitions,
                           Asn1& output);

    // Stores the message in a record that has been sent. kIllegalMessage says that it is not for this record;
    // with any other result, run tells which entries it is about.
    virtual Result ExpandResponse(CTarnMibObjCollection& record, const BerElement& message, EntryRun& run);

protected:
    CTarnSnmpManager& GetManager() const { return m_manager; }

    // Puts the version's envelope around a PDU.
    virtual Result Wrap(const Asn1& pdu, const OutgoingRequest& request, Asn1& output);

private:
    CTarnSnmpManager& m_manager;
};

} // namespace zrcm::snmp
