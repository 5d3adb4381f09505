#include "snmp/manager/TarnSnmpSyncManager.h"

#include "snmp/manager/Elapsed.h"
#include "snmp/manager/Log.h"
#include "snmp/manager/SyncRequest.h"

namespace zrcm::snmp {
namespace {

// Leads each agent that answers a broadcast discovery through synchronisation to the request itself. Every
// agent on its way has one pending record.
class CUsmCollection
{
public:
    CUsmCollection(CTarnSnmpManager& manager, const SyncRequest& request, CAgentCollection& agents,
                   CMibObjCollectionSetT& records)
        : m_manager(manager),
          m_request(request),
          m_agents(agents),
          m_records(records),
          m_question(records[0])
    {
        m_records.RemoveAll();
    }

    Result Discover(std::string_view peer)
    {
        CTarnSnmpAgent everyone;
        const Result result =
            m_manager.SendEngineSearch(m_request.session, peer, everyone, m_request.user, m_discovery);
        m_pending.Append(m_discovery);
        return result;
    }

    Result Collect(uint32_t totalTime)
    {
        const CTarnRetryInfo* pRetryInfo =
            m_request.pRetryInfo ? m_request.pRetryInfo : m_manager.GetSessionRetryInfo(m_request.session);
        CTarnRetryInfo slice(pRetryInfo->GetTimeout(), 0);
        const CElapsed sinceStart;
        do {
            const Result result = m_manager.commonGetResponse(true, m_request.session, m_pending,
                                                              WaitMode::FirstAnswer, &slice);
            if (result == kAborted || result == kReceiveFailed || !m_manager.IsSessionOpen(m_request.session))
                return result;
            const std::optional<CTarnMibObjCollection> answered = TakeAnswered();
            if (!answered)
                continue;
            // An agent that refuses the user is there all the same, and is listed without values.
            if (result != kOk)
                List(*answered->GetAgent(), m_question);
            else if (Advance(*answered))
                return kOk;
        } while (!sinceStart.Exceeds(totalTime));
        return kTimeout;
    }

private:
    std::optional<CTarnMibObjCollection> TakeAnswered()
    {
        const int32_t index =
            m_pending.FindIf([](const CTarnMibObjCollection& record) { return record.IsComplete(); });
        if (index < 0)
            return std::nullopt;
        CTarnMibObjCollection record = std::move(m_pending[index]);
        m_pending.RemoveAt(index);
        // Further agents may still answer the same discovery.
        if (record.GetRequestType() == RequestType::EngineDiscovery)
            m_pending.Append(m_discovery);
        return record;
    }

    // Takes the next step with the agent that has answered. True when that completes the collection.
    bool Advance(const CTarnMibObjCollection& answered)
    {
        CTarnSnmpAgent agent = *answered.GetAgent();
        if (m_request.mode == WaitMode::FirstAnswer) {
            List(agent, m_question);
            return true;
        }
        if (!answered.GetRequestParam().IsEngineRequest()) {
            List(agent, answered);
            return m_request.mode == WaitMode::Complete;
        }

        const bool needsTime = answered.GetRequestType() == RequestType::EngineDiscovery &&
                               CSnmpv3UsmUser::From(m_request.user)->UsesAuth();
        CTarnMibObjCollection next = needsTime ? CTarnMibObjCollection() : m_question;
        const Result result = needsTime ? m_manager.SendTimeStampSyncronize(
                                              m_request.session, agent.GetName(), agent, m_request.user, next)
                                        : m_request.Send(m_manager, agent.GetName(), agent, next);
        // One agent that cannot be reached does not spoil the collection.
        if (result == kOk)
            m_pending.Append(std::move(next));
        return false;
    }

    void List(const CTarnSnmpAgent& agent, const CTarnMibObjCollection& record)
    {
        if (m_agents.FindIf(
                [&](const CTarnSnmpAgent& listed) { return listed.GetName() == agent.GetName(); }) >= 0)
            return;
        m_agents.Append(agent);
        m_records.Append(record);
    }

    CTarnSnmpManager& m_manager;
    const SyncRequest& m_request;
    CAgentCollection& m_agents;
    CMibObjCollectionSetT& m_records;
    CTarnMibObjCollection m_question;
    CTarnMibObjCollection m_discovery;
    CMibObjCollectionSetT m_pending;
};

} // namespace

Result CTarnSnmpSyncManager::anyCommon(const SyncRequest& request, std::string_view peer,
                                       CAgentCollection& agents, CMibObjCollectionSetT& records,
                                       uint32_t totalTime)
{
    CUsmCollection collection(*this, request, agents, records);
    if (const Result result = collection.Discover(peer); result != kOk)
        return CLog(*this, kFacadeFile, "Sync-Walk").Check(result, "EngineSearch()");
    return collection.Collect(totalTime);
}

} // namespace zrcm::snmp
