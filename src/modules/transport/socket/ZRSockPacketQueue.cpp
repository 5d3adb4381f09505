#include "modules/transport/socket/ZRSockPacketQueue.h"

#include <chrono>
#include <utility>

namespace zrcm {
namespace {

size_t SizeOf(const ZRMDSOCK_RECV_PACKET& packet)
{
    return sizeof packet + packet.data.size();
}

} // namespace

void CZRSockPacketQueue::Push(ZRMDSOCK_RECV_PACKET packet)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_interrupted || m_bytes < kCapacityInBytes; });
    m_bytes += SizeOf(m_packets.emplace_back(std::move(packet)));
    m_changed.notify_all();
}

std::optional<ZRMDSOCK_RECV_PACKET> CZRSockPacketQueue::Pop(int32_t timeoutMs)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                       [&] { return m_interrupted || !m_packets.empty(); });
    if (m_packets.empty())
        return std::nullopt;

    std::optional packet = std::move(m_packets.front());
    m_packets.pop_front();
    m_bytes -= SizeOf(*packet);
    m_changed.notify_all();
    return packet;
}

void CZRSockPacketQueue::SetInterrupted(bool interrupted)
{
    const std::lock_guard lock(m_mutex);
    m_interrupted = interrupted;
    m_changed.notify_all();
}

} // namespace zrcm
