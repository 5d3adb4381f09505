#include "snmp/records/RequestEntries.h"

#include <algorithm>
#include <set>

namespace zrcm::snmp {

void CRequestEntries::AddRequestEntries(int32_t requestId, int32_t msgId, int32_t count)
{
    m_entries.insert(m_entries.end(), static_cast<size_t>(std::max(count, 0)), Entry{requestId, msgId});
}

void CRequestEntries::RemoveRequestEntry(int32_t index)
{
    if (!Holds(index))
        return;
    SetStatusAt(index, kEntryWaiting);
    m_entries.erase(m_entries.begin() + index);
}

void CRequestEntries::RemoveAllRequestEntries()
{
    m_entries.clear();
    m_answeredCount = 0;
}

EntryRun CRequestEntries::GetRunAt(int32_t index) const
{
    if (!Holds(index))
        return {};
    const auto belongs = [&](int32_t i) { return Holds(i) && GetRequestId(i) == GetRequestId(index); };
    int32_t first = index;
    int32_t end = index + 1;
    while (belongs(first - 1))
        --first;
    while (belongs(end))
        ++end;
    return {first, end - first};
}

std::optional<EntryRun> CRequestEntries::FindPendingRequest(int32_t requestId) const
{
    return FindPending(&Entry::requestId, requestId);
}

std::optional<EntryRun> CRequestEntries::FindPendingMessage(int32_t msgId) const
{
    return FindPending(&Entry::msgId, msgId);
}

void CRequestEntries::SetStatusAt(int32_t index, int32_t status)
{
    if (!Holds(index))
        return;
    m_answeredCount += (status == kEntryAnswered ? 1 : 0) - (IsAnswered(index) ? 1 : 0);
    m_entries[index].status = status;
}

void CRequestEntries::SetRunStatus(EntryRun run, int32_t status)
{
    for (int32_t i = run.first; i < run.End(); ++i)
        SetStatusAt(i, status);
}

int32_t CRequestEntries::GetRequestStatus(int32_t requestId) const
{
    const int32_t index = FindRequestId(requestId);
    return index < 0 ? -1 : m_entries[index].status;
}

void CRequestEntries::SetRequestStatus(int32_t requestId, int32_t status)
{
    SetRunStatus(GetRunAt(FindRequestId(requestId)), status);
}

int32_t CRequestEntries::GetResendCount(int32_t requestId) const
{
    const int32_t index = FindRequestId(requestId);
    return index < 0 ? -1 : m_entries[index].resendCount;
}

void CRequestEntries::AddResendCount(int32_t requestId)
{
    const EntryRun run = GetRunAt(FindRequestId(requestId));
    for (int32_t i = run.first; i < run.End(); ++i)
        ++m_entries[i].resendCount;
}

int32_t CRequestEntries::IsAllReceived() const
{
    return m_entries.empty() ? -1 : static_cast<int32_t>(m_answeredCount == GetEntryCount());
}

int32_t CRequestEntries::IsAnyReceived() const
{
    return m_entries.empty() ? -1 : static_cast<int32_t>(m_answeredCount > 0);
}

int32_t CRequestEntries::IsAnyRequestComplete() const
{
    // It is enough to look at the last entry of each request-id.
    std::set<int32_t> seen;
    for (int32_t i = GetEntryCount() - 1; i >= 0; --i) {
        if (seen.insert(GetRequestId(i)).second && IsAnswered(i))
            return 1;
    }
    return m_entries.empty() ? -1 : 0;
}

int32_t CRequestEntries::Set(int32_t index, Field field, int32_t value)
{
    if (!Holds(index))
        return -1;
    m_entries[index].*field = value;
    return 0;
}

int32_t CRequestEntries::Find(Field field, int32_t value) const
{
    const auto found = std::ranges::find(m_entries, value, field);
    return found == m_entries.end() ? -1 : static_cast<int32_t>(found - m_entries.begin());
}

int32_t CRequestEntries::Replace(Field field, int32_t from, int32_t to)
{
    for (Entry& entry : m_entries) {
        if (entry.*field == from)
            entry.*field = to;
    }
    return GetEntryCount();
}

std::optional<EntryRun> CRequestEntries::FindPending(Field field, int32_t value) const
{
    for (int32_t i = GetEntryCount() - 1; i >= 0; --i) {
        if (m_entries[i].*field == value && !IsAnswered(i))
            return GetRunAt(i);
    }
    return std::nullopt;
}

} // namespace zrcm::snmp
