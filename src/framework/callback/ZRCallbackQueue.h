#pragma once

#include "foundation/thread/ZRConditionVariable.h"
#include "framework/callback/ZRCallbackInfoList.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>

namespace zrcm {

// Carries records from any thread to the one that delivers them, and sees to it that none outlives the
// objects it names. Its lock is a leaf, and is never held during a delivery.
class CZRCallbackQueue
{
public:
    using Receiver = std::function<void(std::unique_ptr<CZRCallbackInfo>)>;

    // Drops the record when it names something blocked, or when the instance that posts it is blocked.
    void Post(std::unique_ptr<CZRCallbackInfo> record, CZRModuleInstance* pPoster);

    // Hands the oldest record to the receiver, after waiting up to `waitMs` for one (negative: without
    // limit).
    bool DeliverOne(int32_t waitMs, const Receiver& receiver);
    // Ends the wait that is under way, or else the next one.
    void Wake();

    // Discards the records that name a subject, refuses further ones, and waits for those that other threads
    // are delivering.
    void Withdraw(const ZRCallbackSubjects& subjects);
    void Unblock(const ZRCallbackSubjects& subjects);
    // Unblocks subjects that are about to be deleted, so that a new object at the same address is not taken
    // for them, not even by the delivery in which a listener deletes them.
    void Forget(const ZRCallbackSubjects& subjects);
    void Clear();

private:
    struct Delivery
    {
        uint32_t thread = 0;
        ZRCallbackSubjects subjects;
    };

    void WaitForRecord(std::unique_lock<std::mutex>& lock, int32_t waitMs);
    bool IsBlocked(const ZRCallbackSubjects& subjects) const;
    bool IsInDeliveryElsewhere(const ZRCallbackSubjects& subjects) const;

    std::mutex m_mutex;
    CZRConditionVariable m_posted;
    CZRConditionVariable m_delivered;
    CZRCallbackInfoList m_records;
    std::list<Delivery> m_deliveries;
    std::set<const CZRModuleInstance*> m_blockedInstances;
    std::set<const CZRTarget*> m_blockedTargets;
    std::set<const void*> m_blockedParams;
    bool m_woken = false;
};

} // namespace zrcm
