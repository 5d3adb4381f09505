#pragma once

#include "api/common/ZRDeadline.h"
#include "api/common/ZRStop.h"
#include "foundation/thread/ZRConditionVariable.h"

#include <mutex>
#include <optional>

namespace zrcm {

// A value that one thread waits for and another supplies. The first one supplied stands.
template <class Value>
class TZRAwaitedValue
{
public:
    void Supply(Value value)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_value)
            m_value = std::move(value);
        m_supplied.notify_all();
    }

    // Nothing when the stop or the deadline comes first.
    std::optional<Value> Await(const CZRStopToken& stop, ZRDeadline deadline)
    {
        const CZRStopWaker waker(stop, m_mutex, m_supplied);
        std::unique_lock lock(m_mutex);
        m_supplied.wait_until(lock, deadline, [&] { return m_value || stop.IsStopRequested(); });
        return m_value;
    }

private:
    std::mutex m_mutex;
    CZRConditionVariable m_supplied;
    std::optional<Value> m_value;
};

} // namespace zrcm
