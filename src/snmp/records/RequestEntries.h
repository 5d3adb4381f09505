#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zrcm::snmp {

constexpr int32_t kEntryWaiting = 0;
constexpr int32_t kEntryAnswered = 1;

// Neighbouring entries that travelled in one message.
struct EntryRun
{
    int32_t first = 0;
    int32_t count = 0;

    int32_t End() const { return first + count; }
};

// The bookkeeping of a request record: for each varbind, the message that carries it and whether it has been
// answered. A lookup that finds nothing gives -1, and a change to an entry that is not there does nothing.
class CRequestEntries
{
public:
    int32_t GetEntryCount() const { return static_cast<int32_t>(m_entries.size()); }
    void AddRequestEntries(int32_t requestId, int32_t msgId, int32_t count);
    void RemoveRequestEntry(int32_t index);
    void RemoveAllRequestEntries();

    int32_t GetRequestId(int32_t index) const { return Holds(index) ? m_entries[index].requestId : -1; }
    int32_t GetMsgId(int32_t index) const { return Holds(index) ? m_entries[index].msgId : -1; }
    // 0 or -1.
    int32_t SetRequestId(int32_t index, int32_t requestId)
    {
        return Set(index, &Entry::requestId, requestId);
    }
    int32_t SetMsgId(int32_t index, int32_t msgId) { return Set(index, &Entry::msgId, msgId); }
    // The index of the first entry that has it.
    int32_t FindRequestId(int32_t requestId) const { return Find(&Entry::requestId, requestId); }
    int32_t FindMsgId(int32_t msgId) const { return Find(&Entry::msgId, msgId); }
    // Both return the number of entries.
    int32_t ReplaceRequestId(int32_t from, int32_t to) { return Replace(&Entry::requestId, from, to); }
    int32_t ReplaceMsgId(int32_t from, int32_t to) { return Replace(&Entry::msgId, from, to); }

    // The entries around this one that have its request-id.
    EntryRun GetRunAt(int32_t index) const;

    // The message with this number, unless all of it has been answered. The search starts at the newest
    // entry, where the answers of a walk belong.
    std::optional<EntryRun> FindPendingRequest(int32_t requestId) const;
    std::optional<EntryRun> FindPendingMessage(int32_t msgId) const;

    // An entry that is not there reads as waiting.
    int32_t GetStatusAt(int32_t index) const
    {
        return Holds(index) ? m_entries[index].status : kEntryWaiting;
    }
    bool IsAnswered(int32_t index) const { return GetStatusAt(index) == kEntryAnswered; }
    void SetStatusAt(int32_t index, int32_t status);
    void SetRunStatus(EntryRun run, int32_t status);

    // Of the first entry, or the first run of entries, with the request-id.
    int32_t GetRequestStatus(int32_t requestId) const;
    void SetRequestStatus(int32_t requestId, int32_t status);
    int32_t GetResendCount(int32_t requestId) const;
    void AddResendCount(int32_t requestId);

    // 1 or 0; -1 without entries.
    int32_t IsAllReceived() const;
    int32_t IsAnyReceived() const;
    // Whether some entry is answered together with every later one of its request-id.
    int32_t IsAnyRequestComplete() const;
    bool IsComplete() const { return IsAllReceived() == 1; }

private:
    struct Entry
    {
        int32_t requestId = 0;
        int32_t msgId = 0;
        int32_t status = kEntryWaiting;
        int32_t resendCount = 0; // how many tooBig answers its messages have drawn
    };
    using Field = int32_t Entry::*;

    bool Holds(int32_t index) const { return index >= 0 && index < GetEntryCount(); }
    int32_t Set(int32_t index, Field field, int32_t value);
    int32_t Find(Field field, int32_t value) const;
    int32_t Replace(Field field, int32_t from, int32_t to);
    std::optional<EntryRun> FindPending(Field field, int32_t value) const;

    std::vector<Entry> m_entries;
    int32_t m_answeredCount = 0;
};

} // namespace zrcm::snmp
