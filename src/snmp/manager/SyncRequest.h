#pragma once

#include "snmp/manager/TarnSnmpManager.h"

namespace zrcm::snmp {

// A call of CTarnSnmpSyncManager, apart from the agent and the record, of which it may have several.
struct SyncRequest
{
    RequestType type;
    uint32_t session;
    CTarnSnmpUser& user;
    WaitMode mode;
    CTarnRetryInfo* pRetryInfo;
    int32_t messageCount = kFewestMessages;
    int32_t nonRepeaters = 0;
    int32_t maxRepetitions = -1; // a walk takes the configured number

    Result Send(CTarnSnmpManager& manager, std::string_view peer, CTarnSnmpAgent& agent,
                CTarnMibObjCollection& record) const;
    // Names the operation behind Send in the log.
    std::string_view GetStepName() const;
};

} // namespace zrcm::snmp
