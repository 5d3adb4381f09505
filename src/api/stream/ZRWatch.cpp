#include "api/stream/ZRWatch.h"

#include "api/common/ZRCallOut.h"
#include "api/common/ZRCallerDocument.h"
#include "api/common/ZRResult.h"
#include "api/common/ZRThreadGroup.h"
#include "foundation/text/ZRDecimal.h"

#include <algorithm>
#include <atomic>

namespace zrcm {

// What can be watched, and where a status request leaves it.
struct CZRWatch::Item
{
    const char* pName;
    std::string_view property;
    std::string_view localChannelProperty;

    // Null for any other name.
    static const Item* Find(std::string_view name)
    {
        static constexpr Item kItems[] = {
            {"Status", "MIB.prtStatus", "Local.qbGetStatus.StatusData"},
            {"DeviceID", "MIB.prtDeviceID", "MIB.prtDeviceID"},
            {"ConnectState", "MIB.prtStatus", "Local.qbGetStatus.StatusData"},
        };
        const Item* pItem = std::ranges::find(kItems, name, &Item::pName);
        return pItem == std::end(kItems) ? nullptr : pItem;
    }
};

// Once an entry is listed, only the polling thread uses `due` and `reported`.
struct CZRWatch::Entry
{
    std::weak_ptr<CZRVirtualHandleSetting> handle;
    CZRStopToken closed; // Tells the id apart, and whether it is deleted, without holding on to it.
    const Item* pItem = nullptr;
    uint32_t interval = 0;
    ZRPollingCallback callback = nullptr;
    ZRDeadline due;
    // Shared by the entries of an item that was switched on more than once, so that a change is told once.
    std::shared_ptr<ZRWatchedValue> reported;
    std::atomic<bool> switchedOff = false;
};

namespace {

constexpr std::chrono::milliseconds kPassInterval{100};

constexpr std::string_view kStatusRequest =
    R"(<?xml version="1.0" encoding="utf-8"?> <GetData> <DataInfo> <Data> <Group id="GetStatus"/> </Data> )"
    "</DataInfo> </GetData>";

// The interval with which an item's element switches it on, or 0 if it switches it off. Only digits that
// make a number of 32 bits count: a sign, a blank or a number that would wrap switches the item off.
uint32_t IntervalOf(const CZRXmlElement& element)
{
    if (!ZREqualsNoCase(element.GetText(), "ON"))
        return 0;
    return ZRReadDecimal<uint32_t>(element.GetAttribute("Interval").View()).value_or(0);
}

} // namespace

int32_t CZRWatch::SetStatePolling(const ZRHandlePtr& handle, std::string_view settings,
                                  ZRPollingCallback callback)
{
    CZRCallerDocument document;
    if (!document.Load(settings))
        return ZR_ERROR_BAD_DOCUMENT;
    if (document.GetRoot().GetTagName() != "DeviceWatchSetting")
        return ZR_ERROR_INVALID_ARGUMENT;

    std::vector<std::pair<const Item*, uint32_t>> switches;
    for (const CZRXmlElement& element : document.GetRoot().ChildElements()) {
        const Item* pItem = Item::Find(element.GetTagName());
        if (!pItem)
            continue;
        if (IntervalOf(element) != 0 && !callback)
            return ZR_ERROR_INVALID_ARGUMENT;
        switches.emplace_back(pItem, IntervalOf(element));
    }

    bool anySwitchedOff = false;
    std::unique_lock lock(m_mutex);
    for (const auto& [pItem, interval] : switches) {
        if (interval != 0) {
            SwitchOn(handle, *pItem, interval, callback);
        } else if (const auto entry = FindEntry(handle, *pItem); entry != m_entries.end()) {
            (*entry)->switchedOff = true;
            m_entries.erase(entry);
            anySwitchedOff = true;
        }
    }
    lock.unlock();
    if (anySwitchedOff)
        ZRAwaitCallbacks(m_callbacks);
    return ZR_OK;
}

void CZRWatch::SwitchOn(const ZRHandlePtr& handle, const Item& item, uint32_t interval,
                        ZRPollingCallback callback)
{
    if (!m_threadStarted) {
        m_threads.Start([this] { ThreadProc(); });
        m_threadStarted = true;
    }
    const auto twin = FindEntry(handle, item);
    auto entry = std::make_shared<Entry>();
    entry->handle = handle;
    entry->closed = handle->GetCloseToken();
    entry->pItem = &item;
    entry->interval = interval;
    entry->callback = callback;
    entry->due = ZRDeadlineIn(interval);
    entry->reported = twin != m_entries.end() ? (*twin)->reported : std::make_shared<ZRWatchedValue>();
    m_entries.push_back(std::move(entry));
    m_entryAdded.notify_all();
}

CZRWatch::CZRWatchDataList::iterator CZRWatch::FindEntry(const ZRHandlePtr& handle, const Item& item)
{
    const CZRStopToken closed = handle->GetCloseToken();
    return std::ranges::find_if(
        m_entries, [&](const EntryPtr& entry) { return entry->closed == closed && entry->pItem == &item; });
}

void CZRWatch::ThreadProc()
{
    while (!m_stop.IsStopRequested())
        ZRIgnoreFailure([&] { PollOnce(); });
}

// One pass over the entries. An entry that fails does not keep the others from their turn.
void CZRWatch::PollOnce()
{
    for (const EntryPtr& entry : AwaitPass())
        ZRIgnoreFailure([&] { PollIfDue(*entry); });
}

// Sleeps for as long as there is nothing to watch, and then for the pause between two passes.
CZRWatch::CZRWatchDataList CZRWatch::AwaitPass()
{
    const CZRStopWaker waker(m_stop, m_mutex, m_entryAdded);
    std::unique_lock lock(m_mutex);
    m_entryAdded.wait(lock, [&] { return !m_entries.empty() || m_stop.IsStopRequested(); });
    m_entryAdded.wait_for(lock, kPassInterval, [&] { return m_stop.IsStopRequested(); });
    std::erase_if(m_entries, [](const EntryPtr& entry) { return entry->closed.IsStopRequested(); });
    return m_entries;
}

void CZRWatch::PollIfDue(Entry& entry)
{
    if (entry.switchedOff || ZRDeadline::clock::now() < entry.due)
        return;
    entry.due = ZRDeadlineIn(entry.interval);
    const ZRHandlePtr handle = entry.handle.lock();
    const ZRTicket poll = handle ? handle->BeginPoll() : ZRTicket();
    if (!poll)
        return;

    std::optional<ZRWatchedValue> value = ReadItem(*handle, *entry.pItem);
    const ZRTicket callback = m_callbacks.Take();
    if (!value || *value == *entry.reported || entry.switchedOff || handle->IsClosed())
        return;
    *entry.reported = std::move(*value);
    ZRCallOut([&] { entry.callback(static_cast<uint32_t>(handle->GetId()), entry.pItem->pName, nullptr); });
}

// Nothing when the request fails, which changes nothing. The value is read while the runner still has the
// device's turn, so that no other exchange has cleared it.
std::optional<CZRWatch::ZRWatchedValue> CZRWatch::ReadItem(const CZRVirtualHandleSetting& handle,
                                                           const Item& item) const
{
    const std::unique_ptr<CZRRequestRunner> runner = handle.CreateRunner(m_translator, kStatusRequest);
    const std::optional<ZRResponse> outcome =
        runner ? runner->Complete(handle.GetCloseToken()) : std::nullopt;
    if (!outcome || outcome->status != ZR_OK)
        return std::nullopt;

    const CZRDeviceHandle& device = handle.GetOwner()->GetDeviceHandle();
    const bool local = device.UsesLocalChannel(handle.GetSettingData().route);
    const CZRVariant value = device.ReadProperty(local ? item.localChannelProperty : item.property);
    if (value.IsEmpty())
        return ZRWatchedValue();
    const CZRByteArray bytes = value.ToBinary();
    return ZRBytes(bytes.Bytes().begin(), bytes.Bytes().end());
}

} // namespace zrcm
