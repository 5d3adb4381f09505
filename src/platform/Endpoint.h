#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zrcm::platform {

enum class AddressFamily { Unspecified, IPv4, IPv6, Ipx };
enum class SocketType { Datagram, Stream };

inline constexpr size_t kIPv4AddressSize = 4;
inline constexpr size_t kIPv6AddressSize = 16;

// A socket address in portable form.
struct Endpoint
{
    AddressFamily family = AddressFamily::Unspecified;
    // In network order, the unused rest zero. For IPX, the network and then the node.
    std::array<uint8_t, kIPv6AddressSize> address{};
    uint16_t port = 0;
    uint32_t scopeId = 0; // The interface of a link-local IPv6 address.

    std::span<const uint8_t> GetIPAddress() const
    {
        return {address.data(), family == AddressFamily::IPv6 ? kIPv6AddressSize : kIPv4AddressSize};
    }

    bool operator==(const Endpoint&) const = default;
};

// One answer of the resolver: where to bind or connect, and with which kind of socket.
struct AddressRecord
{
    Endpoint endpoint;
    SocketType type = SocketType::Datagram;
};

} // namespace zrcm::platform
