#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/net/ZRSocket.h"
#include "foundation/thread/ZRConditionVariable.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace zrcm {

// One received datagram. Its socket may have been closed since.
struct ZRMDSOCK_RECV_PACKET
{
    CZRSocketAddress sender;
    std::shared_ptr<CZRSocket> socket;
    ZRBytes data;
};

// Carries packets from the receive threads to the reader, oldest first.
class CZRSockPacketQueue
{
public:
    // Far more than the answers of any network to one request. It only keeps a flood from filling the memory.
    static constexpr size_t kCapacityInBytes = size_t{16} << 20;

    // Waits while the queue is full.
    void Push(ZRMDSOCK_RECV_PACKET packet);
    // Nothing when no packet comes in time.
    std::optional<ZRMDSOCK_RECV_PACKET> Pop(int32_t timeoutMs);

    // While the queue is interrupted nobody waits in it. Its packets stay.
    void SetInterrupted(bool interrupted);

private:
    std::mutex m_mutex;
    CZRConditionVariable m_changed;
    std::deque<ZRMDSOCK_RECV_PACKET> m_packets;
    size_t m_bytes = 0;
    bool m_interrupted = false;
};

} // namespace zrcm
