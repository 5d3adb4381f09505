#pragma once

#include "platform/Endpoint.h"

#include <optional>
#include <vector>

// The computer's network interfaces, in the system's order and whatever their state. A query that
// fails gives an empty list. "Local area" is Ethernet, IEEE 802.11 or IEEE 1394, as against
// loopback, a tunnel or PPP.
namespace zrcm::platform {

struct NetworkAdapter
{
    bool localArea = false;
    std::vector<Endpoint> addresses; // Unicast IPv4 and IPv6.
};

struct NetworkLink
{
    bool localArea = false;
    bool connected = false;
    std::vector<uint8_t> hardwareAddress;
};

// Nothing on a system too old to list its adapters. That is one without the resolver, so switching
// the resolver off has the same effect.
std::optional<std::vector<NetworkAdapter>> GetNetworkAdapters();

// What such a system still tells: its IPv4 addresses, loopback among them.
std::vector<Endpoint> GetIPv4AddressTable();

std::vector<NetworkLink> GetNetworkLinks();

} // namespace zrcm::platform
