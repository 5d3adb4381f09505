#include "framework/callback/ZRCallbackQueue.h"

#include "platform/SystemInfo.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace zrcm {

void CZRCallbackQueue::Post(std::unique_ptr<CZRCallbackInfo> record, CZRModuleInstance* pPoster)
{
    const std::lock_guard lock(m_mutex);
    if (m_blockedInstances.contains(pPoster) || IsBlocked(ZRCallbackSubjects::Of(*record)))
        return;
    m_records.Push(std::move(record));
    m_posted.notify_one();
}

bool CZRCallbackQueue::DeliverOne(int32_t waitMs, const Receiver& receiver)
{
    std::unique_lock lock(m_mutex);
    WaitForRecord(lock, waitMs);
    if (m_records.IsEmpty())
        return false;

    const auto delivery = m_deliveries.insert(m_deliveries.end(), {.thread = platform::GetOwnThreadId()});
    std::unique_ptr<CZRCallbackInfo> record = m_records.PopFront();
    delivery->subjects = ZRCallbackSubjects::Of(*record);

    lock.unlock();
    ZRFailure failure = ZRTry(kFrameworkModule, [&] { receiver(std::move(record)); });
    lock.lock();

    m_deliveries.erase(delivery);
    m_delivered.notify_all();
    if (failure)
        ZRRethrow(std::move(failure));
    return true;
}

void CZRCallbackQueue::Wake()
{
    const std::lock_guard lock(m_mutex);
    m_woken = true;
    m_posted.notify_one();
}

void CZRCallbackQueue::Withdraw(const ZRCallbackSubjects& subjects)
{
    // Deleted after the lock has been given up, because releasing an adopted target comes back here.
    std::vector<std::unique_ptr<CZRCallbackInfo>> withdrawn;
    std::unique_lock lock(m_mutex);
    withdrawn = m_records.RemoveMatching(subjects);
    if (subjects.pInstance)
        m_blockedInstances.insert(subjects.pInstance);
    if (subjects.pTarget)
        m_blockedTargets.insert(subjects.pTarget);
    if (subjects.pCallbackParam)
        m_blockedParams.insert(subjects.pCallbackParam);
    m_delivered.wait(lock, [&] { return !IsInDeliveryElsewhere(subjects); });
}

void CZRCallbackQueue::Unblock(const ZRCallbackSubjects& subjects)
{
    const std::lock_guard lock(m_mutex);
    m_blockedInstances.erase(subjects.pInstance);
    m_blockedTargets.erase(subjects.pTarget);
    m_blockedParams.erase(subjects.pCallbackParam);
}

void CZRCallbackQueue::Forget(const ZRCallbackSubjects& subjects)
{
    Unblock(subjects);
    const std::lock_guard lock(m_mutex);
    for (Delivery& delivery : m_deliveries) {
        if (delivery.subjects.pInstance == subjects.pInstance)
            delivery.subjects.pInstance = nullptr;
        if (delivery.subjects.pTarget == subjects.pTarget)
            delivery.subjects.pTarget = nullptr;
    }
}

// The records go outside the lock, as in Withdraw.
void CZRCallbackQueue::Clear()
{
    while (DeliverOne(0, [](std::unique_ptr<CZRCallbackInfo> record) { record.reset(); })) {
    }
}

void CZRCallbackQueue::WaitForRecord(std::unique_lock<std::mutex>& lock, int32_t waitMs)
{
    if (waitMs == 0)
        return;
    const auto isOver = [&] { return m_woken || !m_records.IsEmpty(); };
    if (waitMs < 0)
        m_posted.wait(lock, isOver);
    else
        m_posted.wait_for(lock, std::chrono::milliseconds(waitMs), isOver);
    m_woken = false;
}

bool CZRCallbackQueue::IsBlocked(const ZRCallbackSubjects& subjects) const
{
    return m_blockedInstances.contains(subjects.pInstance) || m_blockedTargets.contains(subjects.pTarget) ||
           m_blockedParams.contains(subjects.pCallbackParam);
}

bool CZRCallbackQueue::IsInDeliveryElsewhere(const ZRCallbackSubjects& subjects) const
{
    return std::ranges::any_of(m_deliveries, [&](const Delivery& delivery) {
        return delivery.thread != platform::GetOwnThreadId() && subjects.Overlaps(delivery.subjects);
    });
}

} // namespace zrcm
