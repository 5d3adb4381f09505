#include "snmp/manager/TarnSnmpManager.h"

#include "snmp/manager/Log.h"

#include <algorithm>

namespace zrcm::snmp {
namespace {

// Asks the agent of a record for what follows some of the rows that it already holds.
class CFollowUp
{
public:
    CFollowUp(CTarnSnmpManager& manager, const CLog& log, uint32_t session, CTarnMibObjCollection& record)
        : m_manager(manager),
          m_log(log),
          m_session(session),
          m_record(record)
    {}

    // Appends a copy of the varbind as the place for its successor.
    Result GetNext(int32_t index)
    {
        CTarnMibObjCollection request = CopyNames({index, 1});
        CTarnSnmpAgent& agent = *m_record.GetAgent();
        const Result result =
            m_manager.GetNext(m_session, agent.GetName(), agent, *m_record.GetUser(), request, 1);
        if (result != kOk)
            return m_log.Check(result, "GetNext()");
        m_record.Append(m_record[index]);
        m_record.AddRequestEntries(request.GetRequestId(0), request.GetMsgId(0), 1);
        return kOk;
    }

    // Makes everything behind the row the places for that many further rows.
    Result GetBulk(EntryRun row, int32_t repetitions)
    {
        CTarnMibObjCollection request = CopyNames(row);
        CTarnSnmpAgent& agent = *m_record.GetAgent();
        const Result result = m_manager.GetBulk(m_session, agent.GetName(), agent, *m_record.GetUser(),
                                                request, 0, repetitions);
        if (result != kOk)
            return m_log.Check(result, "GetBulk()");
        m_record.KeepFirst(row.End());
        for (int32_t i = 0; i < request.GetEntryCount(); ++i)
            m_record.Append(CTarnMibObj());
        m_record.AddRequestEntries(request.GetRequestId(0), request.GetMsgId(0), request.GetEntryCount());
        m_record.SetBulkRequest(request.GetBulkRequest());
        return kOk;
    }

private:
    CTarnMibObjCollection CopyNames(EntryRun run) const
    {
        CTarnMibObjCollection request;
        for (int32_t i = run.first; i < run.End(); ++i)
            request.Append(CTarnMibObj(m_record[i].GetOid()));
        return request;
    }

    CTarnSnmpManager& m_manager;
    const CLog& m_log;
    uint32_t m_session;
    CTarnMibObjCollection& m_record;
};

Result CheckFollowUp(const CTarnSnmpManager& manager, const CLog& log, uint32_t session,
                     const CTarnMibObjCollection& record)
{
    if (!record.IsSent())
        return log.Fail(kNullPointer);
    return manager.IsSessionOpen(session) ? kOk : log.Fail(kSessionClosed);
}

bool HasValue(const CTarnMibObj& varBind)
{
    return varBind.GetErrorStatus() == kStatusNoError;
}

// Whether some column of the row goes on.
bool IsAlive(const CTarnMibObjCollection& record, EntryRun row)
{
    for (int32_t i = row.first; i < row.End(); ++i) {
        if (HasValue(record[i]))
            return true;
    }
    return false;
}

// Keeps of the latest answer to a bulk walk what came before the first exception, or up to the first other
// error. True when the agent has more to give.
bool KeepUsableRows(CTarnMibObjCollection& record)
{
    const int32_t first = record.GetRunAt(record.GetEntryCount() - 1).first;
    record.RemoveWaitingTail();
    for (int32_t i = first; i < record.GetMibObjCount(); ++i) {
        if (!HasValue(record[i])) {
            record.KeepFirst(IsExceptionType(static_cast<uint32_t>(record[i].GetErrorStatus())) ? i : i + 1);
            return false;
        }
    }
    return record.GetMibObjCount() > first;
}

std::optional<std::vector<uint32_t>> ToArcs(const CTarnOid& oid)
{
    std::vector<uint32_t> arcs(oid.GetArcCount());
    if (oid.IsEmpty() || oid.ToArcs(arcs) != kOk)
        return std::nullopt;
    return arcs;
}

} // namespace

Result CTarnSnmpManager::Walk(uint32_t session, std::string_view peer, CTarnSnmpAgent& agent,
                              CTarnSnmpUser& user, CTarnMibObjCollection& record, int32_t maxRepetitions)
{
    const CTracedLog log(*this, kManagerFile, "Async-Walk");
    if (const Result result = CheckRequest(log, session, agent, user, record); result != kOk)
        return result;

    record.KeepFirst(1);
    const bool bulk = user.GetVersion() != kVersion1;
    if (bulk && maxRepetitions < 1)
        maxRepetitions = static_cast<int32_t>(m_config.walkRepetitions);
    const Result result = bulk ? GetBulk(session, peer, agent, user, record, 0, maxRepetitions)
                               : GetNext(session, peer, agent, user, record, 1);
    if (result == kOk) {
        record.SetRequestParam({.repeaterCount = 1,
                                .maxRepetitions = maxRepetitions,
                                .baseOid = record[0].GetOid(),
                                .messageCount = record.GetRequestParam().messageCount,
                                .requestType = RequestType::Walk});
    }
    return result;
}

Result CTarnSnmpManager::repeatWalk(uint32_t version, uint32_t session, CTarnMibObjCollection& record,
                                    bool& continued)
{
    const CTracedLog log(*this, kManagerFile, "repeatWalk");
    continued = false;
    if (const Result result = CheckFollowUp(*this, log, session, record); result != kOk)
        return result;

    const RequestParam& param = record.GetRequestParam();
    const int64_t limit = m_config.walkRowLimit;
    const auto last = [&] { return record.GetMibObjCount() - 1; };
    const auto hasLeftSubtree = [&] { return checkOidHighLow(param.baseOid, record[last()].GetOid()); };
    CFollowUp followUp(*this, log, session, record);
    Result result = kOk;

    if (version == kVersion1) {
        // A row with an error stays: noSuchName is how version 1 says that the agent has no more.
        if (last() < 0 || !HasValue(record[last()]))
            return kOk;
        if (hasLeftSubtree()) {
            record.RemoveMibObj(last());
        } else if (record.GetMibObjCount() < limit) {
            result = followUp.GetNext(last());
            continued = result == kOk;
        }
    } else if (version == kVersion2c || version == kVersion3) {
        const auto endsInSurplus = [&] { return last() >= 0 && (last() >= limit || hasLeftSubtree()); };
        if (KeepUsableRows(record) && !endsInSurplus()) {
            result = followUp.GetBulk({last(), 1}, param.maxRepetitions);
            continued = result == kOk;
        } else {
            while (endsInSurplus())
                record.RemoveMibObj(last());
        }
    }
    return result;
}

Result CTarnSnmpManager::repeatV1Bulk(uint32_t session, CTarnMibObjCollection& record, bool& continued)
{
    const CTracedLog log(*this, kManagerFile, "repeatV1Bulk");
    continued = false;
    Result result = CheckFollowUp(*this, log, session, record);
    if (result != kOk)
        return result;

    RequestParam& param = record.GetRequestParam();
    const int32_t rowEnd = record.GetMibObjCount();
    CFollowUp followUp(*this, log, session, record);
    for (int32_t i = std::max(rowEnd - param.repeaterCount, 0); i < rowEnd && result == kOk; ++i) {
        if (HasValue(record[i])) {
            result = followUp.GetNext(i);
            continued = continued || result == kOk;
            continue;
        }
        // A column that has ended repeats its last entry, so that the rows keep their shape.
        record.Append(record[i]);
        record.AddRequestEntries(NextRequestId(), NextMsgId(), 1);
        record.SetStatusAt(record.GetEntryCount() - 1, kEntryAnswered);
    }
    --param.maxRepetitions;
    if (!continued)
        record.KeepFirst(rowEnd);
    return result;
}

Result CTarnSnmpManager::repeatV2Bulk(uint32_t session, CTarnMibObjCollection& record, bool& continued)
{
    const CTracedLog log(*this, kManagerFile, "repeatV2Bulk");
    continued = false;
    if (!record.IsSent())
        return log.Fail(kNullPointer);

    const RequestParam& param = record.GetRequestParam();
    const int32_t width = param.repeaterCount;
    int32_t answered = 0;
    while (answered < record.GetMibObjCount() && record.IsAnswered(answered))
        ++answered;
    // The non-repeaters count twice: an agent that fits so little into an answer is not asked again.
    if (width < 1 || answered < width + 2 * int64_t{param.nonRepeaters}) {
        record.RemoveWaitingTail(param.nonRepeaters + width);
        return kOk;
    }

    const int32_t rows = (answered - param.nonRepeaters) / width;
    const EntryRun lastRow{param.nonRepeaters + (rows - 1) * width, width};
    // A follow-up that brought no whole row would be asked again and again.
    const bool stalled = record.GetRunAt(record.GetEntryCount() - 1).first == lastRow.End();
    if (stalled || !IsAlive(record, lastRow)) {
        record.RemoveWaitingTail();
        return kOk;
    }
    continued = true;
    return CFollowUp(*this, log, session, record).GetBulk(lastRow, param.maxRepetitions - rows);
}

bool CTarnSnmpManager::checkOidHighLow(const CTarnOid& base, const CTarnOid& candidate)
{
    const CTracedLog log(*this, kManagerFile, "checkOidHighLow");
    const auto baseArcs = ToArcs(base);
    const auto candidateArcs = ToArcs(candidate);
    if (!baseArcs || !candidateArcs)
        return false;
    const auto [left, right] = std::ranges::mismatch(*baseArcs, *candidateArcs, std::greater_equal());
    return left != baseArcs->end() && right != candidateArcs->end();
}

} // namespace zrcm::snmp
