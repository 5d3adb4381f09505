#pragma once

#include "platform/Endpoint.h"
#include "platform/SystemError.h"

#include <atomic>
#include <memory>
#include <span>

namespace zrcm::platform {

class NativeSocket;

// Starts the system's sockets. The system counts: each success needs one StopSockets.
[[nodiscard]] SystemError StartSockets();
void StopSockets();

enum class SocketOption {
    SendBufferSize,
    ReceiveBufferSize,
    Broadcast,
    IPv4TimeToLive,
    IPv4MulticastTimeToLive,
    IPv6UnicastHops,
    IPv6MulticastHops,
};

// A socket that behaves as Winsock's on both back ends, down to the error numbers. Child processes
// do not inherit it, and an IPv6 socket carries IPv6 only. Any thread may call any operation.
class Socket
{
public:
    static Result<std::unique_ptr<Socket>> Create(AddressFamily family, SocketType type);

    explicit Socket(std::unique_ptr<NativeSocket> native);
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Shuts both directions down. Every call that waits, now or later, ends with kErrorNotSocket.
    // The handle stays taken until destruction, so no call can land on somebody else's socket.
    void Shutdown();

    [[nodiscard]] SystemError Bind(const Endpoint& local);
    [[nodiscard]] SystemError Connect(const Endpoint& peer);
    [[nodiscard]] SystemError Listen(int32_t backlog);
    [[nodiscard]] Result<std::unique_ptr<Socket>> Accept();
    [[nodiscard]] Result<Endpoint> GetLocalEndpoint() const;

    [[nodiscard]] Result<int32_t> GetOption(SocketOption option) const;
    [[nodiscard]] SystemError SetOption(SocketOption option, int32_t value);
    [[nodiscard]] SystemError SetMulticastInterface(std::span<const uint8_t> address);

    // Waits for room, then sends; a stream may take only a part. No destination means the peer.
    [[nodiscard]] Result<size_t> Send(std::span<const uint8_t> bytes, const Endpoint* pDestination);

    // Waits for data. A datagram larger than the buffer is lost, with kErrorMessageSize; a "port
    // unreachable" answer to an earlier datagram is kErrorConnectionReset.
    [[nodiscard]] Result<size_t> Receive(std::span<uint8_t> buffer, Endpoint* pSender);

    // Ends without error once Receive or Accept would not wait, or else with kErrorTimedOut.
    [[nodiscard]] SystemError WaitReadable(uint32_t timeoutMs);

private:
    std::unique_ptr<NativeSocket> m_native;
    std::atomic<bool> m_shutDown = false;
};

} // namespace zrcm::platform
