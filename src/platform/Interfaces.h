#pragma once

#include "platform/Endpoint.h"

#include <vector>

namespace zrcm::platform {

struct NetworkInterface
{
    bool localArea = false; // Ethernet, IEEE 802.11 or IEEE 1394; not loopback, a tunnel or PPP.
    bool connected = false;
    std::vector<uint8_t> hardwareAddress;
    std::vector<Endpoint> addresses; // Unicast only.
};

// The computer's interfaces in the system's order, whatever their state; none on failure.
std::vector<NetworkInterface> GetNetworkInterfaces();

} // namespace zrcm::platform
