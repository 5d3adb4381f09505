#pragma once

#include "api/handles/ZRVirtualHandleSetting.h"
#include "foundation/thread/ZRConditionVariable.h"

#include <mutex>
#include <vector>

namespace zrcm {

// Status polling. One thread, started when the first item is switched on, asks each device for its status
// when an item is due. A poll is an exchange of its own, which takes turns with the id's and leaves the
// id's request and buffers alone. The items of an id end with it.
class CZRWatch
{
public:
    // The thread ends when `stop` is requested.
    CZRWatch(CZRThreadGroup& threads, IZRRequestTranslator& translator, CZRStopToken stop)
        : m_threads(threads),
          m_translator(translator),
          m_stop(std::move(stop))
    {}

    // Applies a DeviceWatchSetting document, wholly or not at all, and returns a result code.
    int32_t SetStatePolling(const ZRHandlePtr& handle, std::string_view settings, ZRPollingCallback callback);

private:
    struct Item;
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;
    // The entries in the order in which they were switched on. A deleted id's entries leave at the next pass.
    using CZRWatchDataList = std::vector<EntryPtr>;

    // These two are called with the lock held.
    void SwitchOn(const ZRHandlePtr& handle, const Item& item, uint32_t interval, ZRPollingCallback callback);
    CZRWatchDataList::iterator FindEntry(const ZRHandlePtr& handle, const Item& item);

    void ThreadProc();
    void PollOnce();
    CZRWatchDataList AwaitPass();
    void PollIfDue(Entry& entry);
    // What an item shows after a poll: nothing where the device gave no value, which a value that goes away
    // shares with one that has never been.
    using ZRWatchedValue = std::optional<ZRBytes>;
    std::optional<ZRWatchedValue> ReadItem(const CZRVirtualHandleSetting& handle, const Item& item) const;

    CZRThreadGroup& m_threads;
    IZRRequestTranslator& m_translator;
    const CZRStopToken m_stop;
    CZRTicketQueue m_callbacks;

    std::mutex m_mutex;
    CZRConditionVariable m_entryAdded;
    CZRWatchDataList m_entries;
    bool m_threadStarted = false;
};

} // namespace zrcm
