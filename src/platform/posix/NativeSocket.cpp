#include "platform/bsd/NativeSocket.h"

#include "platform/Socket.h"

#include <linux/errqueue.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zrcm::platform {
namespace {

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

struct ErrorNumber
{
    int native;
    SystemError winsock;
};

constexpr ErrorNumber kErrorNumbers[] = {
    {0, kNoError},
    {EAGAIN, kErrorWouldBlock},
    {EINPROGRESS, kErrorWouldBlock},
    {EINTR, kErrorWouldBlock},
    {EACCES, 10013},
    {EPERM, 10013},
    {EMFILE, 10024},
    {ENFILE, 10024},
    {EBADF, kErrorNotSocket},
    {ENOTSOCK, kErrorNotSocket},
    {EDESTADDRREQ, kErrorNotConnected},
    {EMSGSIZE, kErrorMessageSize},
    {ENOPROTOOPT, 10042},
    {EPROTONOSUPPORT, 10043},
    {EOPNOTSUPP, 10045},
    {EAFNOSUPPORT, kErrorFamilyNotSupported},
    {EADDRINUSE, kErrorAddressInUse},
    {EADDRNOTAVAIL, kErrorAddressNotAvailable},
    {ENODEV, kErrorAddressNotAvailable},
    {ENETDOWN, 10050},
    {ENETUNREACH, kErrorNetworkUnreachable},
    {ECONNABORTED, 10053},
    {ECONNRESET, kErrorConnectionReset},
    {EPIPE, kErrorConnectionReset},
    {ENOBUFS, kErrorNoBufferSpace},
    {ENOMEM, kErrorNoBufferSpace},
    {EISCONN, 10056},
    {ENOTCONN, kErrorNotConnected},
    {ETIMEDOUT, kErrorTimedOut},
    {ECONNREFUSED, kErrorConnectionRefused},
    {EHOSTDOWN, 10064},
    {EHOSTUNREACH, kErrorHostUnreachable},
};

bool TurnOn(int handle, int level, int option)
{
    const int on = 1;
    return setsockopt(handle, level, option, &on, sizeof on) == 0;
}

// Windows tells a datagram socket of a "port unreachable" even when it is not connected. Linux does so only
// through the error queue, and then with every other ICMP error as well.
bool BehaveLikeWinsock(int handle, AddressFamily family, SocketType type)
{
    if (family != AddressFamily::IPv6)
        return type == SocketType::Stream || TurnOn(handle, IPPROTO_IP, IP_RECVERR);
    return TurnOn(handle, IPPROTO_IPV6, IPV6_V6ONLY) &&
           (type == SocketType::Stream || TurnOn(handle, IPPROTO_IPV6, IPV6_RECVERR));
}

// Empties the error queue and counts the "port unreachable" answers in it.
uint32_t DrainErrorQueue(int handle)
{
    uint32_t resets = 0;
    for (;;) {
        alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(sock_extended_err) + sizeof(sockaddr_in6))>
            control{};
        msghdr message{};
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        if (recvmsg(handle, &message, MSG_ERRQUEUE) < 0)
            break;
        sock_extended_err report{};
        if (const cmsghdr* pHeader = CMSG_FIRSTHDR(&message))
            std::memcpy(&report, CMSG_DATA(pHeader), sizeof report);
        resets += report.ee_errno == ECONNREFUSED ? 1 : 0;
    }

    // An error for which the queue had no room would keep poll from ever sleeping.
    int pending = 0;
    socklen_t size = sizeof pending;
    getsockopt(handle, SOL_SOCKET, SO_ERROR, &pending, &size);
    return resets;
}

bool TakeOne(std::atomic<uint32_t>& count)
{
    uint32_t seen = count;
    while (seen > 0 && !count.compare_exchange_weak(seen, seen - 1)) {
    }
    return seen > 0;
}

} // namespace

SystemError StartSockets()
{
    return kNoError;
}

void StopSockets() {}

SystemError TranslateSocketError(int nativeError)
{
    for (const auto& [native, winsock] : kErrorNumbers) {
        if (native == nativeError)
            return winsock;
    }
    return kErrorInvalidArgument;
}

SystemError GetLastSocketError()
{
    return TranslateSocketError(errno);
}

Result<std::unique_ptr<NativeSocket>> NativeSocket::Open(AddressFamily family, SocketType type)
{
    if (family == AddressFamily::Ipx)
        return {nullptr, kErrorFamilyNotSupported};

    std::unique_ptr<NativeSocket> empty(new NativeSocket);
    empty->m_wait.datagram = type == SocketType::Datagram;
    const int nativeType = type == SocketType::Datagram ? SOCK_DGRAM : SOCK_STREAM;
    auto result = Adopt(std::move(empty), socket(ToNativeFamily(family), nativeType | kSocketFlags, 0));
    if (!result.error && !BehaveLikeWinsock(result.value->m_handle, family, type))
        return {nullptr, GetLastSocketError()};
    return result;
}

Result<std::unique_ptr<NativeSocket>> NativeSocket::Accept() const
{
    std::unique_ptr<NativeSocket> empty(new NativeSocket);
    return Adopt(std::move(empty), accept4(m_handle, nullptr, nullptr, kSocketFlags));
}

Result<std::unique_ptr<NativeSocket>> NativeSocket::Adopt(std::unique_ptr<NativeSocket> socket,
                                                          SocketHandle handle)
{
    socket->m_handle = handle;
    if (handle != kNoSocket)
        socket->m_wait.wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (socket->m_wait.wakeUp < 0)
        return {nullptr, GetLastSocketError()};
    return {std::move(socket)};
}

NativeSocket::~NativeSocket()
{
    for (const int descriptor : {m_handle, m_wait.wakeUp}) {
        if (descriptor >= 0)
            close(descriptor);
    }
}

Result<size_t> NativeSocket::Send(std::span<const uint8_t> bytes, const NativeAddress* pDestination) const
{
    // Linux fails one send for an ICMP error that an earlier datagram drew. That error also stays in the
    // queue for the receiver, while a failure of this datagram's own comes again at every attempt.
    constexpr int kDatagramAttempts = 16;
    for (int attempts = m_wait.datagram ? kDatagramAttempts : 1;;) {
        const ssize_t count =
            sendto(m_handle, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                   pDestination ? pDestination->Get() : nullptr, pDestination ? pDestination->length : 0);
        if (count >= 0)
            return {static_cast<size_t>(count)};
        const SystemError error = GetLastSocketError();
        if (error == kErrorWouldBlock || --attempts == 0)
            return {0, error};
    }
}

Result<size_t> NativeSocket::Receive(std::span<uint8_t> buffer, NativeAddress& sender)
{
    if (TakeOne(m_wait.unreportedResets))
        return {0, kErrorConnectionReset};

    // MSG_TRUNC asks for a datagram's real size; on a stream it would discard the data.
    const ssize_t count = recvfrom(m_handle, buffer.data(), buffer.size(), m_wait.datagram ? MSG_TRUNC : 0,
                                   sender.Get(), &sender.length);
    if (count >= 0) {
        const auto size = static_cast<size_t>(count);
        return size > buffer.size() ? Result<size_t>{0, kErrorMessageSize} : Result<size_t>{size};
    }
    // A datagram socket fails only for an ICMP error, which Wait will find in the queue.
    return {0, m_wait.datagram ? kErrorWouldBlock : GetLastSocketError()};
}

SystemError NativeSocket::Wait(Readiness readiness, int32_t timeoutMs)
{
    const bool reading = readiness == Readiness::Readable;
    if (reading && m_wait.unreportedResets > 0)
        return kNoError;

    const short wanted = reading ? POLLIN : POLLOUT;
    std::array<pollfd, 2> watched = {{{m_handle, wanted, 0}, {m_wait.wakeUp, POLLIN, 0}}};
    if (poll(watched.data(), watched.size(), timeoutMs) < 0)
        return GetLastSocketError();

    int events = watched[0].revents;
    if (m_wait.datagram && (events & POLLERR) != 0) {
        events &= ~POLLERR;
        m_wait.unreportedResets += DrainErrorQueue(m_handle);
        if (reading && m_wait.unreportedResets > 0)
            return kNoError;
    }
    return events != 0 ? kNoError : kErrorWouldBlock;
}

void NativeSocket::Shutdown() const
{
    shutdown(m_handle, SHUT_RDWR);
    eventfd_write(m_wait.wakeUp, 1);
}

} // namespace zrcm::platform
