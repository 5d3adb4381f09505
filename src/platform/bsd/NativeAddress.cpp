#include "platform/bsd/NativeAddress.h"

#include <algorithm>
#include <cstring>

namespace zrcm::platform {
namespace {

// Winsock's form. No POSIX system that we run on has IPX.
struct IpxAddress
{
    uint16_t family;
    std::array<uint8_t, 10> networkAndNode;
    uint16_t socket;
};

template <class Native>
NativeAddress Wrap(const Native& native)
{
    NativeAddress address;
    std::memcpy(&address.storage, &native, sizeof native);
    address.length = sizeof native;
    return address;
}

template <class Native>
Native Unwrap(const sockaddr* pAddress)
{
    Native native{};
    std::memcpy(&native, static_cast<const void*>(pAddress), sizeof native);
    return native;
}

template <class Host>
Endpoint MakeEndpoint(AddressFamily family, const Host& host, uint16_t networkOrderPort, uint32_t scopeId = 0)
{
    Endpoint endpoint{family, {}, ntohs(networkOrderPort), scopeId};
    std::memcpy(endpoint.address.data(), &host, sizeof host);
    return endpoint;
}

} // namespace

int ToNativeFamily(AddressFamily family)
{
    switch (family) {
    case AddressFamily::IPv4: return AF_INET;
    case AddressFamily::IPv6: return AF_INET6;
    case AddressFamily::Ipx: return AF_IPX;
    default: return AF_UNSPEC;
    }
}

NativeAddress ToNativeAddress(const Endpoint& endpoint)
{
    const uint16_t port = htons(endpoint.port);
    switch (endpoint.family) {
    case AddressFamily::IPv4: {
        sockaddr_in native{};
        native.sin_family = AF_INET;
        native.sin_port = port;
        std::memcpy(&native.sin_addr, endpoint.address.data(), kIPv4AddressSize);
        return Wrap(native);
    }
    case AddressFamily::IPv6: {
        sockaddr_in6 native{};
        native.sin6_family = AF_INET6;
        native.sin6_port = port;
        native.sin6_scope_id = endpoint.scopeId;
        std::memcpy(&native.sin6_addr, endpoint.address.data(), kIPv6AddressSize);
        return Wrap(native);
    }
    case AddressFamily::Ipx: {
        IpxAddress native{AF_IPX, {}, port};
        std::copy_n(endpoint.address.begin(), native.networkAndNode.size(), native.networkAndNode.begin());
        return Wrap(native);
    }
    default: return {};
    }
}

Endpoint FromNativeAddress(const sockaddr* pAddress)
{
    switch (pAddress ? pAddress->sa_family : AF_UNSPEC) {
    case AF_INET: {
        const auto native = Unwrap<sockaddr_in>(pAddress);
        return MakeEndpoint(AddressFamily::IPv4, native.sin_addr, native.sin_port);
    }
    case AF_INET6: {
        const auto native = Unwrap<sockaddr_in6>(pAddress);
        return MakeEndpoint(AddressFamily::IPv6, native.sin6_addr, native.sin6_port, native.sin6_scope_id);
    }
    case AF_IPX: {
        const auto native = Unwrap<IpxAddress>(pAddress);
        return MakeEndpoint(AddressFamily::Ipx, native.networkAndNode, native.socket);
    }
    default: return {};
    }
}

} // namespace zrcm::platform
