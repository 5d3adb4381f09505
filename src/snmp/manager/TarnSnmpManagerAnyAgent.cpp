#include "snmp/manager/TarnSnmpManager.h"

#include "snmp/manager/Elapsed.h"
#include "snmp/manager/Log.h"

#include <algorithm>

namespace zrcm::snmp {
namespace {

// The longest that a collection waits before it looks at its clocks again.
constexpr uint32_t kSliceMilliseconds = 50;

// Paces a collection: waits in slices until the total time is up, and repeats the request at each time-out
// for the agents that missed it.
class CCollectionPace
{
public:
    CCollectionPace(CTarnSnmpManager& manager, uint32_t session, CTarnMibObjCollection request,
                    uint32_t totalTime, const CTarnRetryInfo* pRetryInfo)
        : m_manager(manager),
          m_session(session),
          m_request(std::move(request)),
          m_totalTime(totalTime),
          m_interval((pRetryInfo ? pRetryInfo : manager.GetSessionRetryInfo(session))->GetTimeout())
    {}

    const CTarnMibObjCollection& GetRequest() const { return m_request; }
    bool IsTimeUp() const { return m_sinceStart.Exceeds(m_totalTime); }

    Result WaitSlice(CMibObjCollectionSetT& records, WaitMode mode)
    {
        CTarnRetryInfo slice(kSliceMilliseconds, 0);
        return m_manager.commonGetResponse(true, m_session, records, mode, &slice);
    }

    Result ResendIfDue()
    {
        if (!m_sinceSend.Exceeds(m_interval))
            return kOk;
        m_sinceSend = CElapsed();
        return m_manager.retryMessageSend(m_session, m_request);
    }

private:
    CTarnSnmpManager& m_manager;
    uint32_t m_session;
    CTarnMibObjCollection m_request;
    uint32_t m_totalTime;
    uint32_t m_interval;
    CElapsed m_sinceStart;
    CElapsed m_sinceSend;
};

// Adds the answer to what its sender has said before, and returns the sender's record.
const CTarnMibObjCollection& Collect(const CTarnMibObjCollection& answer, CAgentCollection& agents,
                                     CMibObjCollectionSetT& records)
{
    const CTarnSnmpAgent& sender = *answer.GetAgent();
    CTarnMibObjCollection* pKnown = records.GetAt(records.FindIf([&](const CTarnMibObjCollection& record) {
        return record.GetAgent()->GetName() == sender.GetName();
    }));
    if (!pKnown) {
        records.Append(answer);
        agents.Append(sender);
        return answer;
    }

    for (int32_t i = 0; i < std::min(answer.GetMibObjCount(), pKnown->GetMibObjCount()); ++i) {
        if (answer.IsAnswered(i) && !pKnown->IsAnswered(i)) {
            (*pKnown)[i] = answer[i];
            pKnown->SetStatusAt(i, kEntryAnswered);
        }
    }
    return *pKnown;
}

Result CollectBulkAnswers(CCollectionPace& pace, CMibObjCollectionSetT& records, WaitMode mode)
{
    do {
        const Result result = pace.WaitSlice(records, mode);
        if (result == kTimeout) {
            if (const Result sent = pace.ResendIfDue(); sent != kOk)
                return sent;
        } else if (result != kOk || mode == WaitMode::Complete || mode == WaitMode::FirstAnswer) {
            return result;
        }
    } while (!pace.IsTimeUp());
    return kTimeout;
}

} // namespace

Result CTarnSnmpManager::GetAnyResponse(uint32_t session, CAgentCollection& agents,
                                        CMibObjCollectionSetT& records, WaitMode mode, uint32_t totalTime,
                                        CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kManagerFile, "Async-GetAnyResponse");
    if (!IsSessionOpen(session))
        return log.Fail(kNoSessionToWaitOn);
    const CTarnMibObjCollection* pRequest = records.GetAt(0);
    if (!pRequest || !pRequest->IsSent())
        return log.Fail(kBadValue);

    while (records.GetCount() > 1)
        records.RemoveAt(records.GetCount() - 1);
    return pRequest->GetRequestType() == RequestType::GetBulk
               ? getbulkGetAnyResponse(session, agents, records, mode, totalTime, pRetryInfo)
               : commonGetAnyResponse(session, agents, records, mode, totalTime, pRetryInfo);
}

Result CTarnSnmpManager::commonGetAnyResponse(uint32_t session, CAgentCollection& agents,
                                              CMibObjCollectionSetT& records, WaitMode mode,
                                              uint32_t totalTime, CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kManagerFile, "commonGetAnyResponse");
    CCollectionPace pace(*this, session, records[0], totalTime, pRetryInfo);
    records.RemoveAll();
    CMibObjCollectionSetT work;
    work.Append(pace.GetRequest());

    do {
        if (TestAndClearAbort())
            return kAborted;
        const Result result = pace.WaitSlice(work, WaitMode::FirstAnswer);
        if (result == kOk) {
            const bool complete = Collect(work[0], agents, records).IsComplete();
            if (mode == WaitMode::FirstAnswer || (mode == WaitMode::Complete && complete))
                return kOk;
            work[0] = pace.GetRequest();
        } else if (result != kTimeout) {
            return log.Check(result, "commonGetResponse()");
        }
        if (const Result sent = pace.ResendIfDue(); sent != kOk)
            return log.Check(sent, "retryMessageSend()");
    } while (!pace.IsTimeUp());
    return kTimeout;
}

Result CTarnSnmpManager::getbulkGetAnyResponse(uint32_t session, CAgentCollection& agents,
                                               CMibObjCollectionSetT& records, WaitMode mode,
                                               uint32_t totalTime, CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kManagerFile, "getbulkGetAnyResponse");
    CCollectionPace pace(*this, session, records[0], totalTime, pRetryInfo);
    const Result result = CollectBulkAnswers(pace, records, mode);

    // The wait keeps a spare record at the end for the next responder.
    records.RemoveAt(records.GetCount() - 1);
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        records[i].RemoveWaitingTail();
        agents.Append(*records[i].GetAgent());
    }
    return result;
}

} // namespace zrcm::snmp
