#include "snmp/manager/TarnSnmpSyncManager.h"

#include "snmp/manager/Log.h"
#include "snmp/manager/SyncRequest.h"

namespace zrcm::snmp {

CTarnSnmpSyncManager::~CTarnSnmpSyncManager()
{
    const CTracedLog log(*this, kFacadeFile, "~CTarnSnmpSyncManager");
}

Result CTarnSnmpSyncManager::Get(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                                 CTarnSnmpUser& user, CTarnMibObjCollection& record, WaitMode mode,
                                 int32_t messageCount, CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kFacadeFile, "Sync-Get");
    return Exchange(log, {RequestType::Get, session, user, mode, pRetryInfo, messageCount}, peer, agent,
                    record);
}

Result CTarnSnmpSyncManager::GetNext(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                                     CTarnSnmpUser& user, CTarnMibObjCollection& record, WaitMode mode,
                                     int32_t messageCount, CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kFacadeFile, "Sync-GetNext");
    return Exchange(log, {RequestType::GetNext, session, user, mode, pRetryInfo, messageCount}, peer, agent,
                    record);
}

Result CTarnSnmpSyncManager::GetBulk(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                                     CTarnSnmpUser& user, CTarnMibObjCollection& record, WaitMode mode,
                                     int32_t nonRepeaters, int32_t maxRepetitions, CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kFacadeFile, "Sync-GetBulk");
    const SyncRequest request{RequestType::GetBulk, session, user,         mode,
                              pRetryInfo,           1,       nonRepeaters, maxRepetitions};
    return Exchange(log, request, peer, agent, record);
}

Result CTarnSnmpSyncManager::Set(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                                 CTarnSnmpUser& user, CTarnMibObjCollection& record, WaitMode mode,
                                 int32_t messageCount, CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kFacadeFile, "Sync-Set");
    return Exchange(log, {RequestType::Set, session, user, mode, pRetryInfo, messageCount}, peer, agent,
                    record);
}

Result CTarnSnmpSyncManager::Walk(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                                  CTarnSnmpUser& user, CTarnMibObjCollection& record, WaitMode mode,
                                  CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kFacadeFile, "Sync-Walk");
    return Exchange(log, {RequestType::Walk, session, user, mode, pRetryInfo}, peer, agent, record);
}

Result CTarnSnmpSyncManager::GetAny(uint32_t session, std::string_view peer, CAgentCollection& agents,
                                    CTarnSnmpUser& user, CMibObjCollectionSetT& records, WaitMode mode,
                                    int32_t messageCount, uint32_t totalTime, CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kFacadeFile, "GetAny");
    const SyncRequest request{RequestType::Get, session, user, mode, pRetryInfo, messageCount};
    return ExchangeWithAny(log, request, peer, agents, records, totalTime);
}

Result CTarnSnmpSyncManager::GetNextAny(uint32_t session, std::string_view peer, CAgentCollection& agents,
                                        CTarnSnmpUser& user, CMibObjCollectionSetT& records, WaitMode mode,
                                        int32_t messageCount, uint32_t totalTime, CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kFacadeFile, "GetNextAny");
    const SyncRequest request{RequestType::GetNext, session, user, mode, pRetryInfo, messageCount};
    return ExchangeWithAny(log, request, peer, agents, records, totalTime);
}

Result CTarnSnmpSyncManager::GetBulkAny(uint32_t session, std::string_view peer, CAgentCollection& agents,
                                        CTarnSnmpUser& user, CMibObjCollectionSetT& records, WaitMode mode,
                                        int32_t nonRepeaters, int32_t maxRepetitions, uint32_t totalTime,
                                        CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kFacadeFile, "GetBulkAny");
    const SyncRequest request{RequestType::GetBulk, session, user,         mode,
                              pRetryInfo,           1,       nonRepeaters, maxRepetitions};
    return ExchangeWithAny(log, request, peer, agents, records, totalTime);
}

Result CTarnSnmpSyncManager::SetAny()
{
    const CTracedLog log(*this, kFacadeFile, "SetAny");
    return kNotOffered;
}

bool CTarnSnmpSyncManager::IsValid(const SyncRequest& request, const CTarnMibObjCollection* pRecord)
{
    return pRecord && pRecord->GetMibObjCount() > 0 && request.messageCount != 0 &&
           request.user.IsConsistent() &&
           (request.type != RequestType::GetBulk ||
            IsValidBulk(request.nonRepeaters, request.maxRepetitions));
}

Result CTarnSnmpSyncManager::Exchange(const CLog& log, const SyncRequest& request, std::string_view peer,
                                      CTarnSnmpAgent& agent, CTarnMibObjCollection& record)
{
    if (!IsValid(request, &record))
        return log.Fail(kBadValue);
    if (request.type == RequestType::Walk) {
        // The walk tests its session itself.
        if (!HasTransportCallbacks())
            return kNotReady;
    } else if (const Result result = CheckTransport(log, request.session); result != kOk) {
        return result;
    }

    agent.SetName(peer);
    if (const Result result = PrepareEngine(log, request, agent); result != kOk)
        return result;
    if (const Result result = request.Send(*this, agent.GetName(), agent, record); result != kOk)
        return log.Check(result, request.GetStepName());

    const Result result = GetResponse(request.session, record, request.mode, request.pRetryInfo);
    // Reports may have brought news of the engine, which the next call should start from.
    agent.CopyV3UsmAgent(record.GetAgent()->GetV3UsmAgent());
    return log.Check(result, "CTarnSnmpManager::GetResponse()");
}

Result CTarnSnmpSyncManager::PrepareEngine(const CLog& log, const SyncRequest& request, CTarnSnmpAgent& agent)
{
    CSnmpv3UsmUser* pUser = CSnmpv3UsmUser::From(request.user);
    if (!pUser)
        return kOk;
    if (agent.GetEngineId().IsEmpty()) {
        const Result result =
            EngineSearch(request.session, agent.GetName(), agent, *pUser, request.pRetryInfo);
        if (result != kOk)
            return log.Check(result, "EngineSearch()");
    }

    if (agent.GetV3UsmAgent().GetSyncTime() != 0)
        return kOk;
    if (!pUser->UsesAuth()) {
        agent.GetV3UsmAgent().SetEngineTime(0, 0);
        return kOk;
    }
    return log.Check(TimeStampSyncronize(request.session, agent.GetName(), agent, *pUser, request.pRetryInfo),
                     "CTarnSnmpManager::TimeStampSyncronize()");
}

Result CTarnSnmpSyncManager::ExchangeWithAny(const CLog& log, const SyncRequest& request,
                                             std::string_view peer, CAgentCollection& agents,
                                             CMibObjCollectionSetT& records, uint32_t totalTime)
{
    if (!IsValid(request, records.GetAt(0)))
        return log.Fail(kBadValue);
    if (const Result result = CheckTransport(log, request.session); result != kOk)
        return result;
    if (request.user.GetVersion() == kVersion3)
        return log.Check(anyCommon(request, peer, agents, records, totalTime), "anyCommon()");

    CTarnSnmpAgent everyone;
    if (const Result result = request.Send(*this, peer, everyone, records[0]); result != kOk)
        return log.Check(result, request.GetStepName());
    return log.Check(
        GetAnyResponse(request.session, agents, records, request.mode, totalTime, request.pRetryInfo),
        "CTarnSnmpManager::GetAnyResponse()");
}

} // namespace zrcm::snmp
