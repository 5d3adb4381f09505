#pragma once

#include "snmp/manager/TarnSnmpManager.h"

namespace zrcm::snmp {

struct SyncRequest;

// The blocking face of the library, and the header that its users include. A call discovers and synchronises
// a version 3 agent if need be, sends the request and waits; the record then holds the answers.
class CTarnSnmpSyncManager final : public CTarnSnmpManager
{
public:
    ~CTarnSnmpSyncManager();

    Result Get(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
               CTarnMibObjCollection& record, WaitMode mode, int32_t messageCount,
               CTarnRetryInfo* pRetryInfo);
    Result GetNext(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
                   CTarnMibObjCollection& record, WaitMode mode, int32_t messageCount,
                   CTarnRetryInfo* pRetryInfo);
    Result GetBulk(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
                   CTarnMibObjCollection& record, WaitMode mode, int32_t nonRepeaters, int32_t maxRepetitions,
                   CTarnRetryInfo* pRetryInfo);
    Result Set(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
               CTarnMibObjCollection& record, WaitMode mode, int32_t messageCount,
               CTarnRetryInfo* pRetryInfo);
    Result Walk(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
                CTarnMibObjCollection& record, WaitMode mode, CTarnRetryInfo* pRetryInfo);

    // These send the set's first record to a broadcast or multicast address and replace it by one record per
    // responder, in the order of agents. Complete ends with the first complete responder and FirstAnswer with
    // the first sign of one; the other modes collect for totalTime milliseconds and return kTimeout with what
    // they have.
    Result GetAny(uint32_t session, std::string_view peer, CAgentCollection& agents, CTarnSnmpUser& user,
                  CMibObjCollectionSetT& records, WaitMode mode, int32_t messageCount, uint32_t totalTime,
                  CTarnRetryInfo* pRetryInfo);
    Result GetNextAny(uint32_t session, std::string_view peer, CAgentCollection& agents, CTarnSnmpUser& user,
                      CMibObjCollectionSetT& records, WaitMode mode, int32_t messageCount, uint32_t totalTime,
                      CTarnRetryInfo* pRetryInfo);
    Result GetBulkAny(uint32_t session, std::string_view peer, CAgentCollection& agents, CTarnSnmpUser& user,
                      CMibObjCollectionSetT& records, WaitMode mode, int32_t nonRepeaters,
                      int32_t maxRepetitions, uint32_t totalTime, CTarnRetryInfo* pRetryInfo);
    // Always kNotOffered: nothing is written to agents unknown.
    Result SetAny();

private:
    static bool IsValid(const SyncRequest& request, const CTarnMibObjCollection* pRecord);
    Result Exchange(const CLog& log, const SyncRequest& request, std::string_view peer, CTarnSnmpAgent& agent,
                    CTarnMibObjCollection& record);
    Result ExchangeWithAny(const CLog& log, const SyncRequest& request, std::string_view peer,
                           CAgentCollection& agents, CMibObjCollectionSetT& records, uint32_t totalTime);
    Result PrepareEngine(const CLog& log, const SyncRequest& request, CTarnSnmpAgent& agent);

    // The version 3 form of ExchangeWithAny, in which each agent that answers the discovery is then
    // synchronised and asked by itself.
    Result anyCommon(const SyncRequest& request, std::string_view peer, CAgentCollection& agents,
                     CMibObjCollectionSetT& records, uint32_t totalTime);
};

} // namespace zrcm::snmp
