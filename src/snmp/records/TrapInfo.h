#pragma once

#include "snmp/records/TarnOid.h"

namespace zrcm::snmp {

enum class TrapState : uint32_t { Empty = 0, Complete = 2 };

// The head of a received notification in the terms of SNMPv1, to which those of later versions are mapped as
// RFC 3584 describes. CTarnSnmpManager::TrapExpand gets the varbinds out of it.
struct TrapInfo
{
    TrapState state = TrapState::Empty;
    uint32_t version = 0xFFFFFFFF;
    uint8_t pduType = 0;
    CTarnOid enterprise;
    CTarnOctetString agentAddr{4};
    uint32_t genericTrap = 0;
    uint32_t specificTrap = 0;
    uint32_t timeStamp = 0;
    CTarnOctetString rawMessage; // the datagram; under version 3 its ScopedPDU in the clear
};

} // namespace zrcm::snmp
