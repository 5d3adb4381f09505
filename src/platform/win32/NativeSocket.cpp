#include "platform/bsd/NativeSocket.h"

#include "platform/Socket.h"

#include <algorithm>
#include <limits>

namespace zrcm::platform {
namespace {

constexpr int kIpxProtocol = 1000;

// Winsock gives a socket one event, which the readers have. A sender that waits for room or for its
// connection does so in select, and comes out this often to see whether the socket was shut down.
constexpr int32_t kWriteWaitStepMs = 20;

int LengthOf(size_t size)
{
    return static_cast<int>(std::min<size_t>(size, std::numeric_limits<int>::max()));
}

Result<size_t> CountOf(int callResult)
{
    if (callResult == SOCKET_ERROR)
        return {0, GetLastSocketError()};
    return {static_cast<size_t>(callResult)};
}

SystemError Select(SOCKET handle, NativeSocket::Readiness readiness, int32_t timeoutMs)
{
    fd_set wanted{1, {handle}};
    fd_set failedConnect{1, {handle}};
    timeval timeout{0, timeoutMs * 1000};
    const int count = readiness == NativeSocket::Readiness::Readable
                          ? select(0, &wanted, nullptr, nullptr, &timeout)
                          : select(0, nullptr, &wanted, &failedConnect, &timeout);
    if (count == SOCKET_ERROR)
        return GetLastSocketError();
    return count > 0 ? kNoError : kErrorWouldBlock;
}

} // namespace

SystemError StartSockets()
{
    WSADATA data{};
    return TranslateSocketError(WSAStartup(MAKEWORD(2, 0), &data));
}

void StopSockets()
{
    WSACleanup();
}

SystemError TranslateSocketError(int nativeError)
{
    return static_cast<SystemError>(nativeError);
}

SystemError GetLastSocketError()
{
    return TranslateSocketError(WSAGetLastError());
}

Result<std::unique_ptr<NativeSocket>> NativeSocket::Open(AddressFamily family, SocketType type)
{
    std::unique_ptr<NativeSocket> empty(new NativeSocket);
    return Adopt(std::move(empty),
                 socket(ToNativeFamily(family), type == SocketType::Datagram ? SOCK_DGRAM : SOCK_STREAM,
                        family == AddressFamily::Ipx ? kIpxProtocol : 0));
}

Result<std::unique_ptr<NativeSocket>> NativeSocket::Accept() const
{
    std::unique_ptr<NativeSocket> empty(new NativeSocket);
    return Adopt(std::move(empty), accept(m_handle, nullptr, nullptr));
}

Result<std::unique_ptr<NativeSocket>> NativeSocket::Adopt(std::unique_ptr<NativeSocket> socket,
                                                          SocketHandle handle)
{
    if (handle == kNoSocket)
        return {nullptr, GetLastSocketError()};
    socket->m_handle = handle;
    SetHandleInformation(reinterpret_cast<HANDLE>(handle), HANDLE_FLAG_INHERIT, 0);

    SocketWaitState& wait = socket->m_wait;
    wait = {WSACreateEvent(), WSACreateEvent()};
    if (wait.wakeUp == WSA_INVALID_EVENT || wait.input == WSA_INVALID_EVENT)
        return {nullptr, kErrorNoBufferSpace};
    // This also makes the socket non-blocking.
    if (WSAEventSelect(handle, wait.input, FD_READ | FD_ACCEPT | FD_CLOSE) == SOCKET_ERROR)
        return {nullptr, GetLastSocketError()};
    return {std::move(socket)};
}

NativeSocket::~NativeSocket()
{
    if (m_handle != kNoSocket)
        closesocket(m_handle);
    for (const WSAEVENT event : {m_wait.wakeUp, m_wait.input}) {
        if (event != WSA_INVALID_EVENT)
            WSACloseEvent(event);
    }
}

Result<size_t> NativeSocket::Send(std::span<const uint8_t> bytes, const NativeAddress* pDestination) const
{
    const auto* pData = reinterpret_cast<const char*>(bytes.data());
    const int length = LengthOf(bytes.size());
    return CountOf(pDestination
                       ? sendto(m_handle, pData, length, 0, pDestination->Get(), pDestination->length)
                       : send(m_handle, pData, length, 0));
}

Result<size_t> NativeSocket::Receive(std::span<uint8_t> buffer, NativeAddress& sender)
{
    return CountOf(recvfrom(m_handle, reinterpret_cast<char*>(buffer.data()), LengthOf(buffer.size()), 0,
                            sender.Get(), &sender.length));
}

SystemError NativeSocket::Wait(Readiness readiness, int32_t timeoutMs)
{
    if (readiness == Readiness::Writable) {
        const int32_t step =
            timeoutMs == kNoTimeout ? kWriteWaitStepMs : std::min(timeoutMs, kWriteWaitStepMs);
        return Select(m_handle, readiness, step);
    }

    // The event tells of changes and select of the state. Resetting the one before asking the other leaves
    // no moment in which an arrival could be missed.
    WSANETWORKEVENTS seen{};
    if (WSAEnumNetworkEvents(m_handle, m_wait.input, &seen) == SOCKET_ERROR)
        return GetLastSocketError();
    if (const SystemError state = Select(m_handle, readiness, 0); state != kErrorWouldBlock || timeoutMs == 0)
        return state;

    const std::array events = {m_wait.wakeUp, m_wait.input};
    const DWORD timeout = timeoutMs == kNoTimeout ? WSA_INFINITE : static_cast<DWORD>(timeoutMs);
    if (WSAWaitForMultipleEvents(events.size(), events.data(), FALSE, timeout, FALSE) == WSA_WAIT_FAILED)
        return GetLastSocketError();
    return kErrorWouldBlock;
}

void NativeSocket::Shutdown() const
{
    shutdown(m_handle, SD_BOTH);
    WSASetEvent(m_wait.wakeUp);
}

} // namespace zrcm::platform
