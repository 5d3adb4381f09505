#include "platform/Socket.h"

#include "platform/bsd/NativeSocket.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace zrcm::platform {
namespace {

using Readiness = NativeSocket::Readiness;

struct NativeOption
{
    int level;
    int name;
};

// Indexed by SocketOption.
constexpr std::array<NativeOption, 7> kOptions = {{
    {SOL_SOCKET, SO_SNDBUF},
    {SOL_SOCKET, SO_RCVBUF},
    {SOL_SOCKET, SO_BROADCAST},
    {IPPROTO_IP, IP_TTL},
    {IPPROTO_IP, IP_MULTICAST_TTL},
    {IPPROTO_IPV6, IPV6_UNICAST_HOPS},
    {IPPROTO_IPV6, IPV6_MULTICAST_HOPS},
}};

SystemError ErrorOf(int callResult)
{
    return callResult == 0 ? kNoError : GetLastSocketError();
}

Result<int32_t> ReadOption(SocketHandle handle, NativeOption option)
{
    int32_t value = 0;
    socklen_t size = sizeof value;
    const int result = getsockopt(handle, option.level, option.name, reinterpret_cast<char*>(&value), &size);
    return {value, ErrorOf(result)};
}

SystemError WriteOption(SocketHandle handle, NativeOption option, const void* pValue, socklen_t size)
{
    return ErrorOf(setsockopt(handle, option.level, option.name, static_cast<const char*>(pValue), size));
}

Result<std::unique_ptr<Socket>> Wrap(Result<std::unique_ptr<NativeSocket>> native)
{
    if (native.error)
        return {nullptr, native.error};
    return {std::make_unique<Socket>(std::move(native.value))};
}

// Repeats a non-blocking attempt, waiting in between, until it has an outcome or the socket is shut down.
template <class Attempt>
auto Complete(NativeSocket& native, const std::atomic<bool>& shutDown, Readiness readiness, Attempt attempt)
{
    decltype(attempt()) result;
    while (!shutDown) {
        result = attempt();
        if (result.error != kErrorWouldBlock)
            break;
        result.error = native.Wait(readiness, NativeSocket::kNoTimeout);
        if (result.error && result.error != kErrorWouldBlock)
            break;
    }
    // Our own shutdown looks like the peer's, or like a failure.
    if (shutDown && (result.error || !result.value))
        result.error = kErrorNotSocket;
    return result;
}

} // namespace

Result<std::unique_ptr<Socket>> Socket::Create(AddressFamily family, SocketType type)
{
    return Wrap(NativeSocket::Open(family, type));
}

Socket::Socket(std::unique_ptr<NativeSocket> native) : m_native(std::move(native)) {}

Socket::~Socket() = default;

void Socket::Shutdown()
{
    m_shutDown = true;
    m_native->Shutdown();
}

SystemError Socket::Bind(const Endpoint& local)
{
    const NativeAddress address = ToNativeAddress(local);
    return ErrorOf(bind(m_native->GetHandle(), address.Get(), address.length));
}

SystemError Socket::Connect(const Endpoint& peer)
{
    const NativeAddress address = ToNativeAddress(peer);
    SystemError error = ErrorOf(connect(m_native->GetHandle(), address.Get(), address.length));
    if (error != kErrorWouldBlock)
        return error;

    while (error == kErrorWouldBlock && !m_shutDown)
        error = m_native->Wait(Readiness::Writable, NativeSocket::kNoTimeout);
    if (m_shutDown)
        return kErrorNotSocket;
    if (error)
        return error;
    const auto outcome = ReadOption(m_native->GetHandle(), {SOL_SOCKET, SO_ERROR});
    return outcome.error ? outcome.error : TranslateSocketError(outcome.value);
}

SystemError Socket::Listen(int32_t backlog)
{
    return ErrorOf(listen(m_native->GetHandle(), backlog));
}

Result<std::unique_ptr<Socket>> Socket::Accept()
{
    return Wrap(Complete(*m_native, m_shutDown, Readiness::Readable, [&] { return m_native->Accept(); }));
}

Result<Endpoint> Socket::GetLocalEndpoint() const
{
    NativeAddress address;
    const SystemError error = ErrorOf(getsockname(m_native->GetHandle(), address.Get(), &address.length));
    return {FromNativeAddress(address.Get()), error};
}

Result<int32_t> Socket::GetOption(SocketOption option) const
{
    return ReadOption(m_native->GetHandle(), kOptions[static_cast<size_t>(option)]);
}

SystemError Socket::SetOption(SocketOption option, int32_t value)
{
    return WriteOption(m_native->GetHandle(), kOptions[static_cast<size_t>(option)], &value, sizeof value);
}

SystemError Socket::SetMulticastInterface(std::span<const uint8_t> address)
{
    if (address.size() != kIPv4AddressSize)
        return kErrorInvalidArgument;
    return WriteOption(m_native->GetHandle(), {IPPROTO_IP, IP_MULTICAST_IF}, address.data(),
                       kIPv4AddressSize);
}

Result<size_t> Socket::Send(std::span<const uint8_t> bytes, const Endpoint* pDestination)
{
    const NativeAddress address = pDestination ? ToNativeAddress(*pDestination) : NativeAddress();
    return Complete(*m_native, m_shutDown, Readiness::Writable,
                    [&] { return m_native->Send(bytes, pDestination ? &address : nullptr); });
}

Result<size_t> Socket::Receive(std::span<uint8_t> buffer, Endpoint* pSender)
{
    return Complete(*m_native, m_shutDown, Readiness::Readable, [&] {
        NativeAddress sender;
        const Result<size_t> result = m_native->Receive(buffer, sender);
        if (pSender && !result.error)
            *pSender = FromNativeAddress(sender.Get());
        return result;
    });
}

SystemError Socket::WaitReadable(uint32_t timeoutMs)
{
    using namespace std::chrono;

    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    for (;;) {
        const auto left = static_cast<int32_t>(
            std::clamp<int64_t>(ceil<milliseconds>(deadline - steady_clock::now()).count(), 0,
                                std::numeric_limits<int32_t>::max()));
        const SystemError error = m_native->Wait(Readiness::Readable, left);
        if (m_shutDown)
            return kErrorNotSocket;
        if (error != kErrorWouldBlock)
            return error;
        if (left == 0)
            return kErrorTimedOut;
    }
}

} // namespace zrcm::platform
