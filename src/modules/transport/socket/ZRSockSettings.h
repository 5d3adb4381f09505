#pragma once

#include "foundation/net/ZRSocketAddress.h"
#include "foundation/text/ZRString.h"

#include <cstdint>

namespace zrcm {

class CZRModuleInstance;

enum class ZRCastType { Unicast, Broadcast, Multicast };

enum class ZRSocketMode {
    Single,
    // One socket for each local address.
    Multi,
    // The same, until a reply is accepted; then only the socket that received it.
    MultiSelect,
};

// The values that a call may override. Times are in milliseconds.
struct ZRSockCallValues
{
    int32_t timeout = 10000;
    // How many time-outs a read on one socket sits through; no limit below 1.
    int32_t retry = 1;
    // How often, and at what pace, a failure is tried that a script declares to be passing.
    int32_t errorRetryCount = 5;
    int32_t errorRetryInterval = 200;
    int32_t ttl = 128;
    int32_t toPort = 0;
};

// What the definitions and the call tell a socket instance. Only the thread that works with the instance uses
// it, and holds no lock of the instance meanwhile, because reading it takes the target's.
struct ZRSockSettings
{
    // Reads the module constants, once for each opening.
    void getConsts(const CZRModuleInstance& instance);
    // Reads the call's parameters and the target's properties, before each operation.
    void getParams(const CZRModuleInstance& instance);

    ZRSocketMode mode = ZRSocketMode::Single;
    ZRSocketProtocol protocol = ZRSocketProtocol::Udp;
    ZRCastType castType = ZRCastType::Unicast;
    int32_t recvInterval = 100;
    // Counts only together with a bind address.
    int32_t localPort = 0;
    // One that a call or the target gave stays for later openings.
    CZRString bindAddress;
    CZRString toAddress;

    // Paths of target properties.
    CZRString bindAddressPath;
    CZRString toAddressPath;
    CZRString toPortPath;
    CZRString fromAddressPath;
    CZRString fromPortPath;

    ZRSockCallValues constants;
    ZRSockCallValues call;
    // Keeps its resolution while the call goes on naming it.
    CZRSocketAddress destination;
};

} // namespace zrcm
