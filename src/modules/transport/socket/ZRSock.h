#pragma once

#include "foundation/error/ZROperation.h"
#include "foundation/net/ZRSocket.h"
#include "modules/transport/ZRStreamInstance.h"
#include "modules/transport/socket/ZRSockPacketQueue.h"
#include "modules/transport/socket/ZRSockRecvThread.h"
#include "modules/transport/socket/ZRSockSettings.h"

#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace zrcm {

using ZRMDSOCK_SOCKET_LIST = std::vector<std::shared_ptr<CZRSocket>>;

// A stream that sends to one destination and receives from anyone, over one socket or over one for each local
// address. `Open`, `Read` and `Write` read the call's values anew, so the parent may change the destination
// and the time-out between them.
//
// One thread works with the stream; any other may stop or close it. The object's lock is never held while
// waiting for the network or taking the target's lock.
class CZRSock final : public CZRStreamInstance
{
public:
    ~CZRSock() override { closeSockets(); }

    // Raises `EZRUnsupportedException`.
    void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    // In the mode "multiSelect", an accepted packet closes every socket but the one that received it.
    void SetLastPacketStatus(ZRCM_PACKET_STATUS status) override;
    bool IsLastPacketFromStranger() const override;
    bool IsStopRequested() const;

    CZRString GetClassName() const override { return "CZRSock"; }
    ZR_CONST_STR GetStreamType() const override { return "Socket"; }

    // An address whose socket fails is left out. When that leaves none, the stream just stays closed.
    void Open(ZR_OPEN_MODE mode) override;
    bool IsOpen() const override;
    // Ends a waiting read at once. Packets that the receive threads have queued stay for the next opening.
    void Close() override;

    // One datagram. When nothing comes in time, one socket raises `EZRTimeoutException` and several return 0.
    // With several, the first read of an opening sets the size of the longest datagram received.
    ZR_SIZE_T Read(std::span<uint8_t> buffer) override;
    // Sends on every socket, and fails only when none of them could.
    void Write(ZRBytesView bytes) override;

private:
    struct OpenPass
    {
        ZRMDSOCK_SOCKET_LIST sockets;
        bool wantsRetry = false;
    };

    ZRIPFamilies chooseFamily() const;
    std::list<CZRSocketAddress> getLocalAddresses() const;
    OpenPass openSockets(const std::list<CZRSocketAddress>& addresses);
    std::shared_ptr<CZRSocket> openSocket(const CZRSocketAddress& address) const;
    void closeSockets();

    bool isRetryWanted(std::string_view scriptName, const EZRCommunicationException& error);
    void waitBeforeRetry() const;

    ZRMDSOCK_SOCKET_LIST beginTransfer();
    size_t readSingle(std::span<uint8_t> buffer, CZRSocket& socket);
    void waitRecv(CZRSocket& socket) const;
    size_t readMulti(std::span<uint8_t> buffer);
    bool hasRecvThreads() const;
    void startRecvThreads(size_t bufferSize);
    ZRFailure sendOn(CZRSocket& socket, ZRBytesView bytes);

    void setFromAddress(const CZRSocketAddress& sender);
    void setBindAddress(const CZRSocketAddress& address);

    // The working thread's own.
    ZRSockSettings m_settings;
    std::optional<CZRSocketAddress> m_lastSender;
    std::shared_ptr<CZRSocket> m_lastPacketSocket;

    CZRSockPacketQueue m_queue;

    // Under the object's lock. The stream is open while it has sockets.
    ZRMDSOCK_SOCKET_LIST m_sockets;
    std::list<CZRSockRecvThread> m_recvThreads;
};

} // namespace zrcm
