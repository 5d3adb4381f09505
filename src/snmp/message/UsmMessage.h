#pragma once

#include "snmp/ber/Asn1.h"
#include "snmp/ber/BerReader.h"

namespace zrcm::snmp {

// The bits of msgFlags; the first two make up the security level.
constexpr uint8_t kFlagAuth = 0x01;
constexpr uint8_t kFlagPriv = 0x02;
constexpr uint8_t kFlagReportable = 0x04;

constexpr size_t kAuthParamsSize = 12;

// UsmSecurityParameters (RFC 3414, section 2.4), as views.
struct UsmParameters
{
    ZRBytesView engineId;
    uint32_t boots = 0;
    uint32_t time = 0;
    ZRBytesView userName;
    ZRBytesView authParams;
    ZRBytesView privParams;

    // As the msgSecurityParameters of a message.
    Asn1 ToElement() const;
};

// The fields of a received version 3 message (RFC 3412, section 6), unchecked and pointing into the datagram.
struct UsmMessage
{
    explicit UsmMessage(const BerElement& message);

    uint8_t GetLevel() const { return flags.empty() ? 0 : flags.front() & (kFlagAuth | kFlagPriv); }
    bool IsAuthenticated() const { return (GetLevel() & kFlagAuth) != 0; }
    bool IsEncrypted() const { return (GetLevel() & kFlagPriv) != 0; }

    ZRBytesView encoding;
    uint32_t version = 0;
    int32_t msgId = 0;
    ZRBytesView flags;
    uint32_t securityModel = 0;
    UsmParameters security;
    BerElement data;
};

} // namespace zrcm::snmp
