#pragma once

#include "platform/Condition.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace zrcm {

// What std::condition_variable does, with its names, over the system's own condition. The run time's one
// keeps a record for each thread that waits on Windows, which a host's long-lived threads would leave behind
// each time that the library is unloaded. Waits take a predicate, and every lock that they are given is one
// of the caller's, held.
class CZRConditionVariable
{
public:
    void notify_one()
    {
        m_condition.Enter();
        m_condition.WakeOne();
        m_condition.Leave();
    }

    void notify_all()
    {
        m_condition.Enter();
        m_condition.WakeAll();
        m_condition.Leave();
    }

    template <class Lock, class Predicate>
    void wait(Lock& lock, Predicate isDone)
    {
        while (!isDone())
            WaitOnce(lock, platform::Condition::kForever);
    }

    template <class Lock, class Rep, class Period, class Predicate>
    bool wait_for(Lock& lock, const std::chrono::duration<Rep, Period>& timeout, Predicate isDone)
    {
        return wait_until(lock, std::chrono::steady_clock::now() + timeout, std::move(isDone));
    }

    template <class Lock, class Clock, class Duration, class Predicate>
    bool wait_until(Lock& lock, const std::chrono::time_point<Clock, Duration>& deadline, Predicate isDone)
    {
        while (!isDone()) {
            const auto now = Clock::now();
            if (now >= deadline)
                return isDone();
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
            WaitOnce(lock, static_cast<uint32_t>(
                               std::min<decltype(left)>(left, platform::Condition::kForever - 1)));
        }
        return true;
    }

private:
    // The inner lock is taken before the caller's is let go, so that no wake-up falls between the two.
    template <class Lock>
    void WaitOnce(Lock& lock, uint32_t timeoutMs)
    {
        m_condition.Enter();
        lock.unlock();
        m_condition.Wait(timeoutMs);
        m_condition.Leave();
        lock.lock();
    }

    platform::Condition m_condition;
};

} // namespace zrcm
