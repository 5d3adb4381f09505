#pragma once

#include "api/handles/ZRVirtualHandleSetting.h"

#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

// The public interface's name for a CZRDeviceInfoCollection.
struct ZRDeviceCollection
{};

namespace zrcm {

// The ids in use, and through them the devices. Any thread may use it. The operations that give out an id
// raise, with no id made, when all are in use.
class CZRDeviceInfoCollection : public ZRDeviceCollection
{
public:
    struct Filing
    {
        ZRHandlePtr handle;
        bool known = false;
    };

    // Null for an id that is not in use.
    ZRHandlePtr Find(int32_t id) const;

    // The ids in the order in which they were given out, then ZR_ERROR_NOT_FOUND. Removing an id does not
    // disturb the walk; removing all of them ends it.
    int32_t FindFirst();
    int32_t FindNext();

    // For a device that has answered a probe: the id of the known device that it is, or else a new one.
    Filing AddOrMergeTarget(const ZRDevicePtr& answer, bool extendInfo);

    // For a device that is being opened. If it is known, both merge it into the known one and give that a
    // further id. If not, the first returns null and the second adds it.
    ZRHandlePtr AddIdIfKnown(const CZRDeviceInfo& device);
    ZRHandlePtr AddDeviceOfHandle(const ZRDevicePtr& device);

    // These free the numbers and close the ids, without waiting for them. The first returns false for an id
    // that was removed before, even if its number is in use again.
    bool Remove(CZRVirtualHandleSetting& handle);
    void RemoveAll() { TakeAll(); }

    // RemoveAll, and waits for the ids as CZRVirtualHandleSetting::AwaitEnd does.
    void Clean();
    // Waits for the calls of Clean on other threads, which may hold devices that need the framework yet.
    void AwaitCleaning() const { m_cleanings.AwaitAll(); }

private:
    // Counts the ids given out, and so orders them.
    using Position = uint64_t;
    using Handles = std::map<Position, ZRHandlePtr>;

    Handles TakeAll();

    // These are called with the lock held.
    ZRHandlePtr Add(const ZRDevicePtr& device, bool extendInfo);
    ZRHandlePtr FindSameDevice(const CZRDeviceInfo& device) const;
    ZRHandlePtr MergeIntoKnown(const CZRDeviceInfo& device);
    int32_t AllocateId() const;
    int32_t MoveCursor(Handles::const_iterator position);

    CZRTicketQueue m_cleanings;
    // Shared with the ids, which may outlive the collection on a thread that still works with them.
    const std::shared_ptr<CZRLentBuffers> m_lentBuffers = std::make_shared<CZRLentBuffers>();
    mutable std::mutex m_mutex;
    Handles m_handles;
    std::unordered_map<int32_t, Position> m_positions;
    // Together with the ids in use, these make up an unbroken range from 1.
    std::set<int32_t> m_freedIds;
    Position m_nextPosition = 0;
    std::optional<Position> m_cursor;
};

} // namespace zrcm
