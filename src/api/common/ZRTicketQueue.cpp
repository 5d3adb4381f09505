/*
 * Hands out rising numbers and keeps those still held in an ordered set, so that a ticket's turn
 * has come when no smaller number is left. Giving a ticket up removes its number and wakes the
 * waiters, which test the set again under the shared mutex.
 */
#include "api/common/ZRTicketQueue.h"

#include "foundation/thread/ZRConditionVariable.h"

#include <mutex>
#include <set>

namespace zrcm {

struct CZRTicketQueue::State
{
    // With 3 and 5 held, this is true for 3 and false for 5.
    bool HasNoneBefore(uint64_t number) const { return held.empty() || *held.begin() >= number; }

    std::mutex mutex;
    CZRConditionVariable givenUp;
    std::set<uint64_t> held;
    uint64_t next = 0;
};

ZRTicket& ZRTicket::operator=(Ticket&& other) noexcept
{
    GiveUp();
    m_state = std::move(other.m_state);
    m_number = other.m_number;
    return *this;
}

void ZRTicket::GiveUp()
{
    // Moving the state out makes a second call, or one on an empty ticket, do nothing.
    if (const std::shared_ptr<State> state = std::move(m_state)) {
        const std::lock_guard lock(state->mutex);
        state->held.erase(m_number);
        state->givenUp.notify_all();
    }
}

bool ZRTicket::IsFirst() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->HasNoneBefore(m_number);
}

void ZRTicket::AwaitFirst() const
{
    std::unique_lock lock(m_state->mutex);
    m_state->givenUp.wait(lock, [&] { return m_state->HasNoneBefore(m_number); });
}

bool ZRTicket::AwaitFirst(const CZRStopToken& stop, ZRDeadline deadline) const
{
    const CZRStopWaker waker(stop, m_state->mutex, m_state->givenUp);
    std::unique_lock lock(m_state->mutex);
    m_state->givenUp.wait_until(lock, deadline,
                                [&] { return m_state->HasNoneBefore(m_number) || stop.IsStopRequested(); });
    // Asked again, since a stop or the deadline also ends the wait.
    return m_state->HasNoneBefore(m_number);
}

CZRTicketQueue::CZRTicketQueue() : m_state(std::make_shared<State>()) {}

ZRTicket CZRTicketQueue::Take()
{
    Ticket ticket;
    const std::lock_guard lock(m_state->mutex);
    m_state->held.insert(m_state->next);
    ticket.m_number = m_state->next++;
    ticket.m_state = m_state;
    return ticket;
}

void CZRTicketQueue::AwaitAll() const
{
    std::unique_lock lock(m_state->mutex);
    // Tickets taken later get this number or a higher one, so they do not prolong the wait.
    const uint64_t end = m_state->next;
    m_state->givenUp.wait(lock, [&] { return m_state->HasNoneBefore(end); });
}

} // namespace zrcm
