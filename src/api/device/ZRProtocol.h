#pragma once

#include <cstdint>
#include <string_view>

namespace zrcm {

// A set of the bits below: the protocols that a device speaks, or that an id may use.
using ZRProtocols = uint16_t;

inline constexpr ZRProtocols kProtocolSNMP = 0x1;
inline constexpr ZRProtocols kProtocolZRPC = 0x2;
inline constexpr ZRProtocols kProtocolSLP = 0x4;
inline constexpr ZRProtocols kProtocolQRL = 0x100;
inline constexpr ZRProtocols kProtocolREMOTE = 0x200;
inline constexpr ZRProtocols kProtocolD4 = 0x400;
inline constexpr ZRProtocols kProtocolWSCP = 0x800;

// WSC/P counts as both.
inline constexpr ZRProtocols kNetworkProtocols = kProtocolSNMP | kProtocolZRPC | kProtocolSLP | kProtocolWSCP;
inline constexpr ZRProtocols kLocalProtocols = kProtocolQRL | kProtocolREMOTE | kProtocolD4 | kProtocolWSCP;

struct ZRProtocolName
{
    ZRProtocols bit;
    std::string_view word;
};

// In the order in which a settings document lists them.
inline constexpr ZRProtocolName kProtocolNames[] = {
    {kProtocolSNMP, "SNMP"},     {kProtocolZRPC, "ZRPC"}, {kProtocolSLP, "SLP"},    {kProtocolQRL, "QRL"},
    {kProtocolREMOTE, "REMOTE"}, {kProtocolD4, "D4"},     {kProtocolWSCP, "WSC/P"},
};

// A set of IP versions.
using ZRIPVersions = uint16_t;

inline constexpr ZRIPVersions kIPv4 = 0x1;
inline constexpr ZRIPVersions kIPv6 = 0x10;

// The versions that a text mentions anywhere.
constexpr ZRIPVersions ZRParseIPVersions(std::string_view text)
{
    return (text.find("IPv4") != std::string_view::npos ? kIPv4 : 0) |
           (text.find("IPv6") != std::string_view::npos ? kIPv6 : 0);
}

// The times to live that OverRouter chooses between.
inline constexpr uint16_t kTtlOverRouters = 127;
inline constexpr uint16_t kTtlLocalSegment = 1;

// How a device is reached: over the network, on a port of this computer, or through another computer.
enum class ZRRoute { IP, Local, Share };

// How the sharing computer reaches the device; the values of CZRTarget::GetSharePort.
inline constexpr uint32_t kShareKindUnknown = 0;
inline constexpr uint32_t kShareKindSNMP = 1;
inline constexpr uint32_t kShareKindLocal = 2;

} // namespace zrcm
