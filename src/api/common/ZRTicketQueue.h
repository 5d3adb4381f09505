#pragma once

#include "api/common/ZRDeadline.h"
#include "api/common/ZRStop.h"

#include <memory>

namespace zrcm {

// Activities in the order in which they began. Each holds a ticket for as long as it lasts, so that
// others can take their turn after it, or just wait until it is over. The queue's lock is a leaf.
class CZRTicketQueue
{
    struct State;

public:
    // A place in the queue, given up on destruction. It may outlive the queue.
    class Ticket
    {
    public:
        Ticket() = default;
        Ticket(Ticket&& other) noexcept = default;
        Ticket& operator=(Ticket&& other) noexcept;
        ~Ticket() { GiveUp(); }

        explicit operator bool() const { return m_state != nullptr; }
        void GiveUp();

        // Whether every earlier ticket has been given up, and two ways to wait for that.
        bool IsFirst() const;
        void AwaitFirst() const;
        bool AwaitFirst(const CZRStopToken& stop, ZRDeadline deadline) const;

    private:
        friend class CZRTicketQueue;

        std::shared_ptr<State> m_state;
        uint64_t m_number = 0;
    };

    CZRTicketQueue();
    CZRTicketQueue(const CZRTicketQueue&) = delete;
    CZRTicketQueue& operator=(const CZRTicketQueue&) = delete;

    Ticket Take();

    // Waits until the tickets taken so far have been given up.
    void AwaitAll() const;

private:
    const std::shared_ptr<State> m_state;
};

using ZRTicket = CZRTicketQueue::Ticket;

} // namespace zrcm
