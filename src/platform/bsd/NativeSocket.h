#pragma once

#include "platform/SystemError.h"
#include "platform/bsd/NativeAddress.h"

#include <memory>
#include <span>

namespace zrcm::platform {

// The error of this thread's last socket call, as a Winsock number. A connect that has only begun is
// kErrorWouldBlock.
SystemError GetLastSocketError();
SystemError TranslateSocketError(int nativeError);

// The part of a socket in which the back ends differ. It is non-blocking: where Send, Receive or Accept
// would wait they give kErrorWouldBlock.
class NativeSocket
{
public:
    enum class Readiness { Readable, Writable };
    static constexpr int32_t kNoTimeout = -1;

    static Result<std::unique_ptr<NativeSocket>> Open(AddressFamily family, SocketType type);
    ~NativeSocket();
    NativeSocket(const NativeSocket&) = delete;
    NativeSocket& operator=(const NativeSocket&) = delete;

    SocketHandle GetHandle() const { return m_handle; }

    Result<std::unique_ptr<NativeSocket>> Accept() const;
    Result<size_t> Send(std::span<const uint8_t> bytes, const NativeAddress* pDestination) const;
    Result<size_t> Receive(std::span<uint8_t> buffer, NativeAddress& sender);

    // No error when the socket is ready. Otherwise kErrorWouldBlock, which may come before the time-out:
    // the caller looks at its clock and asks again.
    SystemError Wait(Readiness readiness, int32_t timeoutMs);

    // Shuts the connection down and makes every Wait, present or future, return soon.
    void Shutdown() const;

private:
    NativeSocket() = default;

    // Completes a socket around the handle that the system has just made, or failed to make.
    static Result<std::unique_ptr<NativeSocket>> Adopt(std::unique_ptr<NativeSocket> socket,
                                                       SocketHandle handle);

    SocketHandle m_handle = kNoSocket;
    SocketWaitState m_wait;
};

} // namespace zrcm::platform
