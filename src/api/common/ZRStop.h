// Calling off work that may be blocked in a wait. std::stop_token would do, but a wait on it can hang for
// good in MinGW's GCC 12, whose stop callbacks rest on a faulty semaphore.

#pragma once

#include "foundation/thread/ZRConditionVariable.h"

#include <memory>
#include <mutex>

namespace zrcm {

// Tells whether a stop has been requested of its source. One without a source never says so. Tokens of one
// source are equal, and may outlive it.
class CZRStopToken
{
public:
    bool IsStopRequested() const;
    bool operator==(const CZRStopToken&) const = default;

private:
    friend class CZRStopSource;
    friend class CZRStopWaker;
    struct State;

    std::shared_ptr<State> m_state;
};

class CZRStopSource
{
public:
    CZRStopSource();

    const CZRStopToken& GetToken() const { return m_token; }
    bool IsStopRequested() const { return m_token.IsStopRequested(); }
    // For good. It takes the mutex of each waker in turn.
    void RequestStop();

private:
    CZRStopToken m_token;
};

// While it lives, a stop wakes those who wait on the condition. It is made before the mutex is locked and
// destroyed after it is unlocked.
class CZRStopWaker
{
public:
    CZRStopWaker(CZRStopToken stop, std::mutex& mutex, CZRConditionVariable& condition);
    CZRStopWaker(const CZRStopWaker&) = delete;
    CZRStopWaker& operator=(const CZRStopWaker&) = delete;
    ~CZRStopWaker();

private:
    friend class CZRStopSource;

    const CZRStopToken m_stop;
    std::mutex& m_mutex;
    CZRConditionVariable& m_condition;
};

} // namespace zrcm
