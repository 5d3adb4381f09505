#pragma once

#include "foundation/thread/ZRConditionVariable.h"

#include <cstdint>
#include <mutex>

namespace zrcm {

// A counting semaphore with a maximum. It raises nothing: failures are results.
class CZRSemaphore
{
public:
    static constexpr int32_t kInfinite = -1;

    // The results of Wait and Release.
    static constexpr int32_t kSucceeded = 0;
    static constexpr int32_t kTimedOut = 1;
    static constexpr int32_t kFailed = -1;

    // Unusable until Create.
    CZRSemaphore() = default;
    CZRSemaphore(uint32_t maxCount, uint32_t initialCount) { Create(maxCount, initialCount); }

    // False when it is created already, when the maximum is not 1 to 2^31 - 1, or when the initial
    // count passes it.
    bool Create(uint32_t maxCount, uint32_t initialCount);
    bool IsCreated() const;

    // Takes one count, waiting for it up to the time-out or, with kInfinite, for ever.
    int32_t Wait(int32_t timeoutMs);
    // Adds one count; fails at the maximum.
    int32_t Release();

    int32_t GetCount() const;

private:
    mutable std::mutex m_mutex;
    CZRConditionVariable m_released;
    int32_t m_maxCount = 0; // Zero until it is created.
    int32_t m_count = 0;
};

} // namespace zrcm
