/*
 * Wakes threads that sleep on condition variables when a stop is requested. Tokens share one
 * state, in which each waker lists itself for its lifetime; a token without state never stops.
 */
#include "api/common/ZRStop.h"

#include <atomic>
#include <vector>

namespace zrcm {

struct CZRStopToken::State
{
    std::atomic<bool> requested = false;
    std::mutex mutex;
    std::vector<CZRStopWaker*> wakers;
};

bool CZRStopToken::IsStopRequested() const
{
    return m_state && m_state->requested;
}

CZRStopSource::CZRStopSource()
{
    m_token.m_state = std::make_shared<CZRStopToken::State>();
}

void CZRStopSource::RequestStop()
{
    CZRStopToken::State& state = *m_token.m_state;
    // Held throughout, so no waker can be destroyed while it is notified. The waiter's mutex is
    // taken second, so create and destroy a waker without holding that mutex.
    const std::lock_guard lock(state.mutex);
    state.requested = true;
    for (CZRStopWaker* pWaker : state.wakers) {
        // Without the mutex, a thread between its test and its sleep would miss this.
        const std::lock_guard waiterLock(pWaker->m_mutex);
        pWaker->m_condition.notify_all();
    }
}

CZRStopWaker::CZRStopWaker(CZRStopToken stop, std::mutex& mutex, CZRConditionVariable& condition)
    : m_stop(std::move(stop)),
      m_mutex(mutex),
      m_condition(condition)
{
    if (m_stop.m_state) {
        const std::lock_guard lock(m_stop.m_state->mutex);
        // A waker added after the request gets no notification, so its waiter must test the flag
        // before sleeping.
        m_stop.m_state->wakers.push_back(this);
    }
}

CZRStopWaker::~CZRStopWaker()
{
    if (m_stop.m_state) {
        const std::lock_guard lock(m_stop.m_state->mutex);
        std::erase(m_stop.m_state->wakers, this);
    }
}

} // namespace zrcm
