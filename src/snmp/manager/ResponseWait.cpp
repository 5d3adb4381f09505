#include "snmp/manager/ResponseWait.h"

#include "snmp/manager/Log.h"
#include "snmp/message/SnmpOperation.h"
#include "snmp/message/UsmMessage.h"
#include "snmp/message/WellFormed.h"

#include <algorithm>
#include <utility>

namespace zrcm::snmp {
namespace {

constexpr Fault kPacketLost{kTimeout, LogLevel::Failure, "Packet lost."};
constexpr Fault kUnknownVersion = IllegalMessage("Illegal message. :Unknown SNMP Version. ", kInBadVersions);
constexpr Fault kUnknownSecurityModel =
    IllegalMessage("Illegal message. :Unknown Security Model.", kInUnknownSecurityModels);

// The requests that can be sent again in smaller parts.
struct SplitKind
{
    RequestType type;
    decltype(&CTarnSnmpManager::Get) send;
    std::string_view failure;
};

constexpr SplitKind kSplitKinds[] = {
    {RequestType::Get, &CTarnSnmpManager::Get, "GetRequest send error!"},
    {RequestType::GetNext, &CTarnSnmpManager::GetNext, "GetNextRequest send error!"},
    {RequestType::Set, &CTarnSnmpManager::Set, "SetRequest send error!"},
};

const SplitKind* FindSplitKind(RequestType type)
{
    const auto* pKind = std::ranges::find(kSplitKinds, type, &SplitKind::type);
    return pKind == std::end(kSplitKinds) ? nullptr : pKind;
}

bool HasRows(const CTarnMibObjCollection& record)
{
    return record.GetRequestType() == RequestType::GetBulk || record.GetRequestType() == RequestType::Walk;
}

void RemoveUnfilledPlaces(CTarnMibObjCollection& record)
{
    int32_t count = record.GetMibObjCount();
    while (count > 0 && record[count - 1].GetOid().IsEmpty())
        --count;
    record.KeepFirst(count);
}

} // namespace

Result CTarnSnmpManager::GetResponse(uint32_t session, CTarnMibObjCollection& record, WaitMode mode,
                                     CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kManagerFile, "commonGetResponse");
    if (!IsSessionOpen(session))
        return log.Fail(kSessionClosed);

    // Working on a copy leaves the caller's record as it was if a callback throws.
    CMibObjCollectionSetT records;
    records.Append(record);
    const Result result = commonGetResponse(false, session, records, mode, pRetryInfo);
    record = std::move(records[0]);
    return result;
}

Result CTarnSnmpManager::GetResponse(uint32_t session, CMibObjCollectionSetT& records, WaitMode mode,
                                     CTarnRetryInfo* pRetryInfo)
{
    return commonGetResponse(false, session, records, mode, pRetryInfo);
}

Result CTarnSnmpManager::commonGetResponse(bool anyAgent, uint32_t session, CMibObjCollectionSetT& records,
                                           WaitMode mode, CTarnRetryInfo* pRetryInfo)
{
    const CTracedLog log(*this, kManagerFile, "commonGetResponse (MOCset)");
    if (!IsSessionOpen(session))
        return log.Fail(kNoSessionToWaitOn);
    if (!HasTransportCallbacks())
        return log.Fail(kNoCallback);
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const CTarnMibObjCollection* pRecord = records.GetAt(i);
        if (!pRecord || !pRecord->IsSent() || !pRecord->GetUser()->IsConsistent())
            return log.Fail(kBadValue);
    }
    CTarnRetryInfo& retryInfo = pRetryInfo ? *pRetryInfo : *GetSessionRetryInfo(session);
    return CResponseWait(*this, log, session, records, mode, retryInfo, anyAgent).Run();
}

CResponseWait::CResponseWait(CTarnSnmpManager& manager, const CLog& log, uint32_t session,
                             CMibObjCollectionSetT& records, WaitMode mode, CTarnRetryInfo& retryInfo,
                             bool anyAgent)
    : m_manager(manager),
      m_log(log),
      m_session(session),
      m_records(records),
      m_mode(mode),
      m_retryInfo(retryInfo),
      m_anyAgent(anyAgent),
      m_budget(retryInfo.GetCurrentTimeout())
{
    for (int32_t i = 0; i < records.GetCount(); ++i)
        m_finished.push_back(records[i].IsComplete());
}

Result CResponseWait::Run()
{
    Outcome outcome;
    while (!outcome) {
        if (m_manager.TestAndClearAbort())
            return kAborted;
        std::string peer;
        CTarnOctetString datagram;
        const Result result = m_manager.recvFrom(m_session, peer, datagram, m_budget);
        if (result == kOk)
            outcome = OnDatagram(peer, datagram);
        else if (result == kTimeout)
            outcome = OnTimeout();
        else
            outcome = m_log.Check(result, "recvFrom()");
    }
    return *outcome;
}

CResponseWait::Outcome CResponseWait::OnTimeout()
{
    if (m_retryInfo.CountDownRetry()) {
        // A collection from any agent waits in short slices, and needs the places for the next one.
        for (int32_t i = 0; i < m_records.GetCount() && !m_anyAgent; ++i) {
            if (m_records[i].GetRequestType() == RequestType::GetBulk)
                RemoveUnfilledPlaces(m_records[i]);
        }
        return m_log.Fail(kPacketLost);
    }

    for (int32_t i = 0; i < m_records.GetCount(); ++i) {
        if (!m_finished[i])
            Resend(m_records[i]);
    }
    m_budget = m_retryInfo.GetCurrentTimeout();
    m_manager.CountStatistics(kResendsAfterTimeout);
    return std::nullopt;
}

CResponseWait::Outcome CResponseWait::OnDatagram(const std::string& peer, ZRBytesView datagram)
{
    const bool wellFormed = IsWellFormedMessage(datagram);
    if (!wellFormed)
        m_manager.CountStatistics(kInASNParseErrs);
    const Answer answer = wellFormed ? Match(peer, BerElement::Parse(datagram)) : Answer();
    if (answer.result == kIllegalMessage) {
        m_log.Write(LogLevel::Failure, "Packet dumped. : ");
        return std::nullopt;
    }

    m_records[answer.record].GetAgent()->SetName(peer);
    switch (answer.result) {
    case kOk: return OnResponse(answer.record);
    case kTooBig: return OnTooBig(answer);
    case kNamesNoObject: return OnSplit(answer);
    case kUnknownEngineId:
    case kNotInTimeWindows:
    case kOutOfWindow: return OnEngineReport(answer);
    default: return OnOtherFailure(answer);
    }
}

CResponseWait::Answer CResponseWait::Match(const std::string& peer, const BerElement& message)
{
    if (HasSpareRecord())
        return MatchResponder(peer, message);
    Answer answer;
    for (int32_t i = 0; i < m_records.GetCount() && answer.result == kIllegalMessage; ++i) {
        if (m_anyAgent || m_records[i].GetAgent()->GetName() == peer)
            answer = Offer(i, message);
    }
    return answer;
}

// A GetBulk to any agent is continued with each of them, so each needs its own record. The last record of the
// set is then the request as it was sent, which the next new responder takes.
bool CResponseWait::HasSpareRecord() const
{
    const CTarnMibObjCollection* pLast = m_records.GetAt(m_records.GetCount() - 1);
    return m_anyAgent && pLast && pLast->GetRequestType() == RequestType::GetBulk &&
           pLast->GetUser()->GetVersion() != kVersion3;
}

CResponseWait::Answer CResponseWait::MatchResponder(const std::string& peer, const BerElement& message)
{
    const int32_t last = m_records.GetCount() - 1;
    for (int32_t i = 0; i < last; ++i) {
        if (m_records[i].GetAgent()->GetName() == peer)
            return Offer(i, message);
    }

    CTarnMibObjCollection spare = m_records[last];
    const Answer answer = Offer(last, message);
    if (answer.result == kIllegalMessage) {
        m_records[last] = std::move(spare);
    } else {
        m_records.Append(std::move(spare));
        m_finished.push_back(false);
    }
    return answer;
}

CResponseWait::Answer CResponseWait::Offer(int32_t index, const BerElement& message)
{
    const uint32_t version = message.Split<1>().front().ToUInt32();
    const auto operation =
        ACSnmpOperation::Create(version, m_manager, m_manager.GetSessionBufferSize(m_session));
    Answer answer{.record = index};
    if (!operation)
        answer.result = m_log.Fail(kUnknownVersion);
    else if (version == kVersion3 && UsmMessage(message).securityModel != kSecurityModelUsm)
        answer.result = m_log.Fail(kUnknownSecurityModel);
    else
        answer.result = operation->ExpandResponse(m_records[index], message, answer.run);
    return answer;
}

CResponseWait::Outcome CResponseWait::OnResponse(int32_t index)
{
    CTarnMibObjCollection& record = m_records[index];
    if (m_mode == WaitMode::FirstAnswer) {
        if (HasRows(record))
            record.RemoveWaitingTail();
        return kOk;
    }
    if (m_mode < WaitMode::Complete || m_mode > WaitMode::AllAgents)
        return m_log.Fail(kBadValue);

    bool waiting = false;
    if (const Result result = Continue(record, waiting); result != kOk)
        return result;
    m_finished[index] = !waiting;
    if (m_mode != WaitMode::Complete)
        waiting = std::count(m_finished.begin(), m_finished.end() - (HasSpareRecord() ? 1 : 0), false) > 0;
    return waiting ? std::nullopt : Outcome(kOk);
}

Result CResponseWait::Continue(CTarnMibObjCollection& record, bool& waiting)
{
    const uint32_t version = record.GetUser()->GetVersion();
    const bool complete = record.IsComplete();
    const RequestParam& param = record.GetRequestParam();
    if (param.requestType == RequestType::Walk && (complete || version != kVersion1))
        return m_manager.repeatWalk(version, m_session, record, waiting);
    if (param.requestType == RequestType::GetBulk) {
        if (version == kVersion1 && complete && param.maxRepetitions > 1)
            return m_manager.repeatV1Bulk(m_session, record, waiting);
        if (version != kVersion1 && !complete)
            return m_manager.repeatV2Bulk(m_session, record, waiting);
    }
    waiting = !complete;
    return kOk;
}

// For discovery and synchronisation the report is the answer. Any other request gets one more try with what
// has been learnt about the engine.
CResponseWait::Outcome CResponseWait::OnEngineReport(const Answer& answer)
{
    CTarnMibObjCollection& record = m_records[answer.record];
    const RequestType type = record.GetRequestType();
    if ((answer.result == kUnknownEngineId && type == RequestType::EngineDiscovery) ||
        (answer.result == kNotInTimeWindows && type == RequestType::TimeSync))
        return kOk;

    if (answer.result != kUnknownEngineId)
        m_manager.CountStatistics(answer.result == kOutOfWindow ? kResendsAfterOutOfWindow
                                                                : kResendsAfterTimeReport);
    record.SetRunStatus(answer.run, kEntryWaiting);
    if (std::exchange(m_resentOnReport, true))
        return answer.result;
    Resend(record);
    return std::nullopt;
}

// Such a message may be a forgery, so it is believed only on the last attempt.
CResponseWait::Outcome CResponseWait::OnOtherFailure(const Answer& answer)
{
    if (m_retryInfo.GetRetriesLeft() == 0)
        return answer.result;
    m_records[answer.record].SetRunStatus(answer.run, kEntryWaiting);
    return std::nullopt;
}

CResponseWait::Outcome CResponseWait::OnTooBig(const Answer& answer)
{
    CTarnMibObjCollection& record = m_records[answer.record];
    if (!FindSplitKind(record.GetRequestType())) {
        for (int32_t i = record.GetMibObjCount() - 1; i >= 0; --i) {
            if (!record.IsAnswered(i))
                record.RemoveMibObj(i);
        }
        return kTooBig;
    }
    if (answer.run.count > 1) {
        m_manager.CountStatistics(kResendsAfterTooBig);
        return OnSplit(answer);
    }

    m_finished[answer.record] = record.IsComplete();
    const bool waiting =
        m_records.FindIf([](const CTarnMibObjCollection& other) { return !other.IsComplete(); }) >= 0;
    return waiting ? std::nullopt : Outcome(kTooBig);
}

CResponseWait::Outcome CResponseWait::OnSplit(const Answer& answer)
{
    const Result result = Split(m_records[answer.record], answer.run);
    return result == kOk ? std::nullopt : Outcome(result);
}

// A long request is halved first; a short one, or a half that is still too big, goes varbind by varbind. A
// piecewise request is halved down to single varbinds, so that what the agent answers is found in few
// messages and no object costs the others.
Result CResponseWait::Split(CTarnMibObjCollection& record, EntryRun run)
{
    const bool halve =
        record.IsPiecewise() || (static_cast<uint32_t>(run.count) >= m_manager.PeekConfig().splitThreshold &&
                                 record.GetResendCount(record.GetRequestId(run.first)) < 2);
    CTarnMibObjCollection parts;
    for (int32_t i = run.first; i < std::min(run.End(), record.GetMibObjCount()); ++i)
        parts.Append(record[i]);

    const SplitKind& kind = *FindSplitKind(record.GetRequestType());
    CTarnSnmpAgent& agent = *record.GetAgent();
    const Result result = (m_manager.*kind.send)(m_session, agent.GetName(), agent, *record.GetUser(), parts,
                                                 halve ? 2 : run.count);
    if (result != kOk)
        return m_log.Check(result, kind.failure);

    for (int32_t i = 0; i < run.count; ++i) {
        record.SetRequestId(run.first + i, parts.GetRequestId(i));
        record.SetMsgId(run.first + i, parts.GetMsgId(i));
    }
    record.SetRunStatus(run, kEntryWaiting);
    return kOk;
}

// A resend that fails is no worse than one that is lost, so its result is not looked at.
void CResponseWait::Resend(CTarnMibObjCollection& record)
{
    if (!record.GetRequestParam().IsEngineRequest()) {
        m_manager.retryMessageSend(m_session, record);
        return;
    }
    const auto send = record.GetRequestType() == RequestType::EngineDiscovery
                          ? &CTarnSnmpManager::SendEngineSearch
                          : &CTarnSnmpManager::SendTimeStampSyncronize;
    CTarnSnmpAgent& agent = *record.GetAgent();
    CTarnMibObjCollection fresh;
    if ((m_manager.*send)(m_session, agent.GetName(), agent, *record.GetUser(), fresh) == kOk)
        record = std::move(fresh);
}

} // namespace zrcm::snmp
