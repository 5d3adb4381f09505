#include "api/handles/ZRDeviceInfoCollection.h"

#include "api/common/ZRResult.h"

namespace zrcm {

ZRHandlePtr CZRDeviceInfoCollection::Find(int32_t id) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_positions.find(id);
    return found == m_positions.end() ? nullptr : m_handles.at(found->second);
}

int32_t CZRDeviceInfoCollection::FindFirst()
{
    const std::lock_guard lock(m_mutex);
    return MoveCursor(m_handles.begin());
}

int32_t CZRDeviceInfoCollection::FindNext()
{
    const std::lock_guard lock(m_mutex);
    return MoveCursor(m_cursor ? m_handles.upper_bound(*m_cursor) : m_handles.end());
}

CZRDeviceInfoCollection::Filing CZRDeviceInfoCollection::AddOrMergeTarget(const ZRDevicePtr& answer,
                                                                          bool extendInfo)
{
    const std::lock_guard lock(m_mutex);
    if (ZRHandlePtr known = FindSameDevice(*answer))
        return {std::move(known), true};
    return {Add(answer, extendInfo), false};
}

ZRHandlePtr CZRDeviceInfoCollection::AddIdIfKnown(const CZRDeviceInfo& device)
{
    const std::lock_guard lock(m_mutex);
    return MergeIntoKnown(device);
}

ZRHandlePtr CZRDeviceInfoCollection::AddDeviceOfHandle(const ZRDevicePtr& device)
{
    const std::lock_guard lock(m_mutex);
    const ZRHandlePtr known = MergeIntoKnown(*device);
    return known ? known : Add(device, false);
}

bool CZRDeviceInfoCollection::Remove(CZRVirtualHandleSetting& handle)
{
    // The last hold on a device must not go under the lock.
    Handles::node_type removed;
    const std::lock_guard lock(m_mutex);
    const auto found = m_positions.find(handle.GetId());
    if (found == m_positions.end() || m_handles.at(found->second).get() != &handle)
        return false;
    m_freedIds.insert(handle.GetId());
    removed = m_handles.extract(found->second);
    m_positions.erase(found);
    handle.Close();
    return true;
}

void CZRDeviceInfoCollection::Clean()
{
    const ZRTicket cleaning = m_cleanings.Take();
    for (const auto& [position, handle] : TakeAll())
        handle->AwaitEnd();
}

CZRDeviceInfoCollection::Handles CZRDeviceInfoCollection::TakeAll()
{
    Handles removed;
    const std::lock_guard lock(m_mutex);
    removed.swap(m_handles);
    m_positions.clear();
    m_freedIds.clear();
    m_cursor.reset();
    for (const auto& [position, handle] : removed)
        handle->Close();
    return removed;
}

ZRHandlePtr CZRDeviceInfoCollection::Add(const ZRDevicePtr& device, bool extendInfo)
{
    const int32_t id = AllocateId();
    auto handle = std::make_shared<CZRVirtualHandleSetting>(device, id, extendInfo, m_lentBuffers);
    // All that can fail comes before the first change that would have to be undone.
    Handles entry{{m_nextPosition, handle}};
    m_positions.emplace(id, m_nextPosition++);
    m_handles.merge(entry);
    m_freedIds.erase(id);
    return handle;
}

ZRHandlePtr CZRDeviceInfoCollection::FindSameDevice(const CZRDeviceInfo& device) const
{
    if (device.GetDeviceHandle().GetRoute() == ZRRoute::IP && device.GetMACAddress().IsEmpty())
        return nullptr;
    for (const auto& [position, handle] : m_handles) {
        if (handle->GetOwner()->IsSameDevice(device))
            return handle;
    }
    return nullptr;
}

ZRHandlePtr CZRDeviceInfoCollection::MergeIntoKnown(const CZRDeviceInfo& device)
{
    const ZRHandlePtr known = FindSameDevice(device);
    if (!known)
        return nullptr;
    known->GetOwner()->Merge(device);
    return Add(known->GetOwner(), false);
}

int32_t CZRDeviceInfoCollection::AllocateId() const
{
    if (!m_freedIds.empty())
        return *m_freedIds.begin();
    if (m_handles.size() >= ZR_MAX_ID)
        ZRRaise<EZRInvalidCallException>(kFrameworkModule);
    return static_cast<int32_t>(m_handles.size()) + 1;
}

int32_t CZRDeviceInfoCollection::MoveCursor(Handles::const_iterator position)
{
    if (position == m_handles.end()) {
        m_cursor.reset();
        return ZR_ERROR_NOT_FOUND;
    }
    m_cursor = position->first;
    return position->second->GetId();
}

} // namespace zrcm
