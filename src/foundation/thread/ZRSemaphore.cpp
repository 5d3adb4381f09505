#include "foundation/thread/ZRSemaphore.h"

#include <limits>

namespace zrcm {

bool CZRSemaphore::Create(uint32_t maxCount, uint32_t initialCount)
{
    constexpr uint32_t kLargestCount = std::numeric_limits<int32_t>::max();

    const std::lock_guard lock(m_mutex);
    if (m_maxCount != 0 || maxCount == 0 || maxCount > kLargestCount || initialCount > maxCount)
        return false;
    m_maxCount = static_cast<int32_t>(maxCount);
    m_count = static_cast<int32_t>(initialCount);
    return true;
}

bool CZRSemaphore::IsCreated() const
{
    const std::lock_guard lock(m_mutex);
    return m_maxCount != 0;
}

int32_t CZRSemaphore::Wait(int32_t timeoutMs)
{
    std::unique_lock lock(m_mutex);
    if (timeoutMs < kInfinite || m_maxCount == 0)
        return kFailed;

    const auto isAvailable = [&] { return m_count > 0; };
    if (timeoutMs == kInfinite)
        m_released.wait(lock, isAvailable);
    else if (timeoutMs > 0)
        m_released.wait_for(lock, std::chrono::milliseconds(timeoutMs), isAvailable);
    if (!isAvailable())
        return kTimedOut;
    --m_count;
    return kSucceeded;
}

int32_t CZRSemaphore::Release()
{
    const std::lock_guard lock(m_mutex);
    if (m_count == m_maxCount)
        return kFailed;
    ++m_count;
    m_released.notify_one();
    return kSucceeded;
}

int32_t CZRSemaphore::GetCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_count;
}

} // namespace zrcm
