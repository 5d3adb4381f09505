#include "snmp/manager/TarnSnmpManager.h"

#include "snmp/manager/Log.h"
#include "snmp/message/Pdu.h"
#include "snmp/message/SnmpOperation.h"

#include <algorithm>
#include <limits>

namespace zrcm::snmp {
namespace {

constexpr Fault kNotDiscovered{kNotReady, LogLevel::Refusal, "EngineSearch not complete."};
constexpr Fault kNotSynchronized{kNotReady, LogLevel::Refusal, "TimestampSyncronize not complete."};

struct MessageIds
{
    int32_t requestId = 0;
    int32_t msgId = 0;
};

// Encodes and sends the messages of one request.
struct MessageSender
{
    CTarnSnmpManager& manager;
    const CLog& log;
    uint32_t session;
    const CTarnSnmpAgent& agent;
    CTarnSnmpUser& user;

    // Both numbers advance with every new message, whatever its version.
    MessageIds NextIds() const { return {manager.NextRequestId(), manager.NextMsgId()}; }

    Result Encode(MessageIds ids, const Asn1& varBinds, const RequestParam& param, Binary& message) const
    {
        Asn1 container = Asn1::Sequence();
        const OutgoingRequest request{ids.requestId, ids.msgId, agent, user, varBinds};
        const Result result =
            manager.makeMessage(manager.GetSessionBufferSize(session), request, param, container);
        message = container.GetContents();
        return log.Check(result, "makeMessage()");
    }

    Result Send(MessageIds ids, const Asn1& varBinds, const RequestParam& param) const
    {
        Binary message;
        if (const Result result = Encode(ids, varBinds, param, message); result != kOk)
            return result;
        return log.Check(manager.sendTo(session, agent.GetName(), message), "sendTo()");
    }
};

// The first messages take one varbind more when they do not divide evenly.
Result SendDivided(const MessageSender& sender, CTarnMibObjCollection& record, const RequestParam& param)
{
    const int32_t total = record.GetMibObjCount();
    for (int32_t message = 0; message < param.messageCount; ++message) {
        const int32_t share = total / param.messageCount + (message < total % param.messageCount ? 1 : 0);
        const Asn1 varBinds = MakeVarBindList(record, {record.GetEntryCount(), share}, param.requestType);
        const MessageIds ids = sender.NextIds();
        record.AddRequestEntries(ids.requestId, ids.msgId, share);
        if (const Result result = sender.Send(ids, varBinds, param); result != kOk)
            return result;
    }
    return kOk;
}

// Takes as many of the remaining varbinds as fit the session's buffer. One that is too large by itself
// travels alone, and the agent decides about it.
Result FillMessage(const MessageSender& sender, MessageIds ids, CTarnMibObjCollection& record,
                   const RequestParam& param, Asn1& varBinds)
{
    const uint32_t limit = sender.manager.GetSessionBufferSize(sender.session);
    const int32_t first = record.GetEntryCount();
    for (int32_t i = first; i < record.GetMibObjCount(); ++i) {
        Asn1 longer = varBinds;
        longer.AppendElement(MakeVarBind(record[i], param.requestType));
        Binary trial;
        if (const Result result = sender.Encode(ids, longer, param, trial); result != kOk)
            return result;
        if (i > first && static_cast<uint32_t>(trial.GetSize()) > limit)
            break;
        varBinds = std::move(longer);
        record.AddRequestEntries(ids.requestId, ids.msgId, 1);
    }
    return kOk;
}

Result SendPacked(const MessageSender& sender, CTarnMibObjCollection& record, RequestParam& param)
{
    Result result = kOk;
    for (param.messageCount = 0; result == kOk && record.GetEntryCount() < record.GetMibObjCount();
         ++param.messageCount) {
        const MessageIds ids = sender.NextIds();
        Asn1 varBinds = Asn1::Sequence();
        result = FillMessage(sender, ids, record, param, varBinds);
        if (result == kOk)
            result = sender.Send(ids, varBinds, param);
    }
    return result;
}

// Readies a record, which may have been used before, for a new request.
void ForgetRequest(CTarnMibObjCollection& record)
{
    record.RemoveAllRequestEntries();
    record.SetBulkRequest(std::nullopt);
    record.SetResponseError({});
    record.ForgetAnsweredAfterTooBig();
}

void RememberRequest(CTarnMibObjCollection& record, const MessageSender& sender, const RequestParam& param)
{
    record.SetAgent(sender.agent);
    record.SetUser(sender.user);
    record.SetRequestParam(param);
}

RequestParam MakeBulkParam(int32_t varBindCount, int32_t nonRepeaters, int32_t maxRepetitions)
{
    const int32_t single = std::min(nonRepeaters, varBindCount);
    return {.repeaterCount = varBindCount - single,
            .nonRepeaters = single,
            .maxRepetitions = nonRepeaters > varBindCount ? 0 : maxRepetitions,
            .requestType = RequestType::GetBulk};
}

// How many varbinds of the run there are before the first one without a name.
int32_t CountNamed(const CTarnMibObjCollection& record, EntryRun run)
{
    int32_t end = run.first;
    while (end < std::min(run.End(), record.GetMibObjCount()) && !record[end].GetOid().IsEmpty())
        ++end;
    return end - run.first;
}

Result ResendBulk(const MessageSender& sender, MessageIds ids, const BulkRequest& bulk, RequestParam param)
{
    param.nonRepeaters = bulk.nonRepeaters;
    param.maxRepetitions = bulk.maxRepetitions;
    return sender.Send(ids, bulk.varBinds, param);
}

} // namespace

Result CTarnSnmpManager::Get(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                             CTarnSnmpUser& user, CTarnMibObjCollection& record, int32_t messageCount)
{
    const CTracedLog log(*this, kManagerFile, "Async-commonGet");
    return SendRequest(log, RequestType::Get, session, peer, agent, user, record, messageCount);
}

Result CTarnSnmpManager::GetNext(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                                 CTarnSnmpUser& user, CTarnMibObjCollection& record, int32_t messageCount)
{
    const CTracedLog log(*this, kManagerFile, "Async-commonGetNext");
    return SendRequest(log, RequestType::GetNext, session, peer, agent, user, record, messageCount);
}

Result CTarnSnmpManager::Set(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                             CTarnSnmpUser& user, CTarnMibObjCollection& record, int32_t messageCount)
{
    const CTracedLog log(*this, kManagerFile, "Async-Set");
    return SendRequest(log, RequestType::Set, session, peer, agent, user, record, messageCount);
}

Result CTarnSnmpManager::GetBulk(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                                 CTarnSnmpUser& user, CTarnMibObjCollection& record, int32_t nonRepeaters,
                                 int32_t maxRepetitions)
{
    const CTracedLog log(*this, kManagerFile, "Async-GetBulk", CTracedLog::Trace::LeaveOnly);
    if (!IsValidBulk(nonRepeaters, maxRepetitions))
        return log.Fail(kBadValue);
    if (const Result result = CheckRequest(log, session, agent, user, record); result != kOk)
        return result;

    const RequestParam param = MakeBulkParam(record.GetMibObjCount(), nonRepeaters, maxRepetitions);
    const int32_t rows =
        user.GetVersion() == kVersion1 ? std::min(param.maxRepetitions, 1) : param.maxRepetitions;
    const int64_t places = param.nonRepeaters + int64_t{param.repeaterCount} * rows;
    if (places > std::numeric_limits<int32_t>::max())
        return log.Fail(kBadValue);

    agent.SetName(peer);
    ForgetRequest(record);
    const MessageSender sender{*this, log, session, agent, user};
    const MessageIds ids = sender.NextIds();
    const int32_t asked = rows == 0 ? param.nonRepeaters : record.GetMibObjCount();
    const Asn1 varBinds = MakeVarBindList(record, {0, asked}, param.requestType);
    while (record.GetMibObjCount() < places)
        record.Append(CTarnMibObj());
    record.AddRequestEntries(ids.requestId, ids.msgId, static_cast<int32_t>(places));
    if (user.GetVersion() != kVersion1)
        record.SetBulkRequest(BulkRequest{ids.requestId, param.nonRepeaters, param.maxRepetitions, varBinds});

    Binary message;
    if (const Result result = sender.Encode(ids, varBinds, param, message); result != kOk)
        return result;
    RememberRequest(record, sender, param);
    return log.Check(sendTo(session, record.GetAgent()->GetName(), message), "sendTo()");
}

bool CTarnSnmpManager::IsValidBulk(int32_t nonRepeaters, int32_t maxRepetitions)
{
    return nonRepeaters >= 0 && maxRepetitions >= 0 && (nonRepeaters > 0 || maxRepetitions > 0);
}

Result CTarnSnmpManager::CheckRequest(const CLog& log, uint32_t session, const CTarnSnmpAgent& agent,
                                      const CTarnSnmpUser& user, const CTarnMibObjCollection& record) const
{
    if (record.GetMibObjCount() == 0 || !user.IsConsistent())
        return log.Fail(kBadValue);
    if (const Result result = CheckTransport(log, session); result != kOk)
        return result;

    const CSnmpv3UsmUser* pUser = CSnmpv3UsmUser::From(user);
    if (!pUser)
        return kOk;
    if (agent.GetEngineId().IsEmpty())
        return log.Fail(kNotDiscovered);
    const bool hasTime =
        agent.GetEngineBoots() != kUnsynchronized && agent.GetEngineTime() != kUnsynchronized;
    return hasTime || !pUser->UsesAuth() ? kOk : log.Fail(kNotSynchronized);
}

Result CTarnSnmpManager::SendRequest(const CLog& log, RequestType type, uint32_t session,
                                     std::string_view peer, CTarnSnmpAgent& agent, CTarnSnmpUser& user,
                                     CTarnMibObjCollection& record, int32_t messageCount)
{
    if (messageCount == 0)
        return log.Fail(kBadValue);
    if (const Result result = CheckRequest(log, session, agent, user, record); result != kOk)
        return result;

    agent.SetName(peer);
    ForgetRequest(record);
    const MessageSender sender{*this, log, session, agent, user};
    RequestParam param{.messageCount = std::clamp(messageCount, 1, record.GetMibObjCount()),
                       .requestType = type};
    const bool packed = type == RequestType::Set && messageCount < 0;
    const Result result = packed ? SendPacked(sender, record, param) : SendDivided(sender, record, param);
    if (result == kOk)
        RememberRequest(record, sender, param);
    return result;
}

Result CTarnSnmpManager::makeMessage(uint32_t bufferSize, const OutgoingRequest& request,
                                     const RequestParam& param, Asn1& container)
{
    const CTracedLog log(*this, kManagerFile, "makeMessage");
    const uint32_t version = request.user.GetVersion();
    const std::unique_ptr<ACSnmpOperation> operation = ACSnmpOperation::Create(version, *this, bufferSize);
    const auto getBulk = [&](int32_t nonRepeaters) {
        if (version == kVersion1)
            CountStatistics(kOutGetNexts);
        return operation->GetBulk(request, nonRepeaters, param.maxRepetitions, container);
    };

    switch (param.requestType) {
    case RequestType::Get:
        CountStatistics(kOutGetRequests);
        return log.Check(operation->Get(request, container), "xxOperation::Get()");
    case RequestType::GetNext:
        CountStatistics(kOutGetNexts);
        return log.Check(operation->GetNext(request, container), "xxOperation::GetNext()");
    case RequestType::Set:
        CountStatistics(kOutSetRequests);
        return log.Check(operation->Set(request, container), "xxOperation::Set()");
    case RequestType::GetBulk: return log.Check(getBulk(param.nonRepeaters), "xxOperation::GetBulk()");
    case RequestType::Walk: return log.Check(getBulk(0), "xxOperation-Walk()");
    default: return kBadParameter;
    }
}

Result CTarnSnmpManager::retryMessageSend(uint32_t session, CTarnMibObjCollection& record)
{
    const CTracedLog log(*this, kManagerFile, "retryMessageSend");
    if (!record.IsSent())
        return log.Fail(kNullPointer);
    if (!IsSessionOpen(session))
        return log.Fail(kSessionClosed);

    const MessageSender sender{*this, log, session, *record.GetAgent(), *record.GetUser()};
    const RequestParam& param = record.GetRequestParam();
    const std::optional<BulkRequest>& bulk = record.GetBulkRequest();
    for (EntryRun run = record.GetRunAt(0); run.count > 0; run = record.GetRunAt(run.End())) {
        if (record.IsAnswered(run.first))
            continue;
        // The old request-id lets a late answer count; RFC 3412 wants a new msgID for each transmission.
        const MessageIds ids{record.GetRequestId(run.first), sender.user.GetVersion() == kVersion3
                                                                 ? NextMsgId()
                                                                 : record.GetMsgId(run.first)};
        for (int32_t i = run.first; i < run.End(); ++i)
            record.SetMsgId(i, ids.msgId);
        if (bulk && bulk->requestId == ids.requestId)
            return ResendBulk(sender, ids, *bulk, param);

        const int32_t named = CountNamed(record, run);
        const Result result =
            sender.Send(ids, MakeVarBindList(record, {run.first, named}, param.requestType), param);
        if (result != kOk || named < run.count)
            return result;
    }
    return kOk;
}

} // namespace zrcm::snmp
