#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/error/ZROperation.h"
#include "foundation/thread/ZRThread.h"

#include <memory>

namespace zrcm {

class CZRSockPacketQueue;
class CZRSocket;

// Moves what one socket receives into the queue, until the socket is closed or fails. A datagram that is
// empty or longer than `bufferSize` is dropped.
class CZRSockRecvThread final : public CZRThread
{
public:
    CZRSockRecvThread(CZRSockPacketQueue& queue, std::shared_ptr<CZRSocket> socket, int32_t waitMs,
                      size_t bufferSize);
    // Joins the thread, which is at once when the socket is closed and the queue interrupted.
    ~CZRSockRecvThread() override { End(); }

private:
    void Run(void* pData) override;
    void ReceivePacket();
    bool IsPassing(const ZRFailure& failure) const;

    CZRSockPacketQueue& m_queue;
    const std::shared_ptr<CZRSocket> m_socket;
    const int32_t m_waitMs;
    ZRBytes m_buffer;
};

} // namespace zrcm
