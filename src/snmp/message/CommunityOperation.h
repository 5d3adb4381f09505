#pragma once

#include "snmp/message/SnmpOperation.h"

namespace zrcm::snmp {

class CUserCollection;
struct TrapInfo;

// The community goes out up to its first zero octet.
Asn1 MakeCommunityMessage(const CCommunityUser& user, const Asn1& pdu);

// Checks that a message of version 1 or 2c answers a pending request of the record, and stores it.
Result tarnExpandV1Pdu(CTarnSnmpManager& manager, const BerElement& message, CTarnMibObjCollection& record,
                       const CTarnSnmpUser& user, EntryRun& run);

// What versions 1 (RFC 1157) and 2c (RFC 1901) have in common: a message of version, community and PDU.
class CCommunityOperation : public ACSnmpOperation
{
public:
    using ACSnmpOperation::ACSnmpOperation;

    Result ExpandResponse(CTarnMibObjCollection& record, const BerElement& message, EntryRun& run) override;

protected:
    Result Wrap(const Asn1& pdu, const OutgoingRequest& request, Asn1& output) override;
};

class CSnmpV1Operation final : public CCommunityOperation
{
public:
    using CCommunityOperation::CCommunityOperation;

    // Version 1 has no GetBulk: this builds a GetNext.
    Result GetBulk(const OutgoingRequest& request, int32_t nonRepeaters, int32_t maxRepetitions,
                   Asn1& output) override;
    Result TrapRecv(const BerElement& message, const CUserCollection* pAccepted, TrapInfo& info);
};

class CSnmpV2Operation final : public CCommunityOperation
{
public:
    using CCommunityOperation::CCommunityOperation;

    // Also reads the Trap-PDU of version 1.
    Result TrapRecv(const BerElement& message, const CUserCollection* pAccepted, TrapInfo& info);
};

} // namespace zrcm::snmp
