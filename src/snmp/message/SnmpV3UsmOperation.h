#pragma once

#include "snmp/message/SnmpOperation.h"
#include "snmp/message/UsmMessage.h"
#include "snmp/records/Snmpv3User.h"

namespace zrcm::snmp {

class CLog;
struct TrapInfo;

// What a version 3 message has under any security model (RFC 3412).
class CSnmpV3Operation : public ACSnmpOperation
{
protected:
    CSnmpV3Operation(uint32_t msgMaxSize, CTarnSnmpManager& manager)
        : ACSnmpOperation(manager),
          m_msgMaxSize(msgMaxSize)
    {}

    Asn1 MakeGlobalData(int32_t msgId, uint8_t flags, uint32_t securityModel) const;

private:
    uint32_t m_msgMaxSize;
};

// Version 3 messages under the user-based security model (RFC 3414, and RFC 3826 for AES). This class decides
// what is hashed and enciphered; the manager's callbacks do it.
class CSnmpV3UsmOperation final : public CSnmpV3Operation
{
public:
    CSnmpV3UsmOperation(uint32_t msgMaxSize, CTarnSnmpManager& manager)
        : CSnmpV3Operation(msgMaxSize, manager)
    {}

    // Completes a message that holds only its version, or leaves it so on failure.
    Result createPDU(const Asn1& pdu, int32_t msgId, const CTarnSnmpAgent& agent, CSnmpv3UsmUser& user,
                     Asn1& message);

    Result ExpandResponse(CTarnMibObjCollection& record, const BerElement& message, EntryRun& run) override;

    // Checks a Response or Report for a record that has been sent, and stores it. A Report gives the code
    // that it stands for, and may teach the record's agent its engine ID or time.
    Result tarnExpandV3Pdu(const UsmMessage& message, CTarnMibObjCollection& record, CSnmpv3UsmUser& user,
                           EntryRun& run);

    // The plaintext starts with the ScopedPDU and may end in padding.
    Result tarnDecryptPdu(const UsmMessage& message, const CSnmpv3UsmUser& user, CTarnOctetString& plaintext);

    // kOk when the trap is this user's; the info then holds its version and its ScopedPDU in the clear. The
    // user's keys are taken as they stand.
    Result ExpandTrap(const BerElement& element, const CTarnSnmpUser& user, TrapInfo& info);

    // What a Report with this first varbind means to a receiver of traps.
    static Result CheckReport(std::string_view oid);

private:
    Result Wrap(const Asn1& pdu, const OutgoingRequest& request, Asn1& output) override;

    Result DeriveKey(const CLog& log, CSnmpv3UsmUser& user, KeyKind kind, ZRBytesView engineId);
    Result Encrypt(const CLog& log, const CSnmpv3UsmUser& user, const UsmParameters& security, Asn1& data);
    bool IsAuthentic(const UsmMessage& message, const CSnmpv3UsmUser& user);
    Result Decrypt(const CLog& log, const UsmMessage& message, CSnmpv3UsmUser& user,
                   CTarnOctetString& plaintext);
    Result Unprotect(const CLog& log, const UsmMessage& message, const CSnmpv3UsmAgent& engine,
                     CSnmpv3UsmUser& user, CTarnOctetString& scopedPdu);
};

} // namespace zrcm::snmp
