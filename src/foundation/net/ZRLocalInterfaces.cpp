#include "foundation/net/ZRSocketAddress.h"

#include "foundation/error/ZROperation.h"
#include "foundation/net/ZRAddressText.h"
#include "platform/Interfaces.h"
#include "platform/Resolver.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace zrcm {
namespace {

using platform::AddressFamily;

// The empty text is an address that the system could not write.
constexpr std::array<std::string_view, 5> kUnusableHosts = {"127.0.0.1", kAnyIPv4Host, "::1", kAnyIPv6Host,
                                                            ""};

bool IsUsable(std::string_view host)
{
    return std::ranges::find(kUnusableHosts, host) == kUnusableHosts.end();
}

bool PassesFilter(const ZRSockAddr& address, ZRIPFamilies filter)
{
    if (filter == ZRIPFamilies::IPv4)
        return address.family == AddressFamily::IPv4;
    return filter != ZRIPFamilies::IPv6 || address.family == AddressFamily::IPv6;
}

void AddIfNew(std::list<CZRSocketAddress>& addresses, const ZRSockAddr& address)
{
    const std::string host = platform::FormatNumericHost(address);
    const auto hasHost = [&](const CZRSocketAddress& listed) { return listed.GetHost() == host; };
    if (IsUsable(host) && std::ranges::none_of(addresses, hasHost))
        addresses.emplace_back(ZRSocketProtocol::Udp, host, 0);
}

ZRIPFamilies FindIPFamilies()
{
    const auto adapters = platform::GetNetworkAdapters();
    if (!adapters)
        return ZRIPFamilies::IPv4;

    bool ipv4 = false;
    bool ipv6 = false;
    for (const platform::NetworkAdapter& adapter : *adapters) {
        for (const ZRSockAddr& address : adapter.addresses) {
            if (IsUsable(platform::FormatNumericHost(address)))
                (address.family == AddressFamily::IPv6 ? ipv6 : ipv4) = true;
        }
    }
    if (ipv6)
        return ipv4 ? ZRIPFamilies::Both : ZRIPFamilies::IPv6;
    return ipv4 ? ZRIPFamilies::IPv4 : ZRIPFamilies::None;
}

} // namespace

ZRIPFamilies CZRSocketAddress::GetLocalIPFamilies()
{
    static std::atomic<ZRIPFamilies> families = ZRIPFamilies::None;
    return ZROperation(kStdModule, [&] {
        auto known = families.load();
        if (known == ZRIPFamilies::None)
            families.compare_exchange_strong(known, FindIPFamilies());
        return families.load();
    });
}

void CZRSocketAddress::GetLocalAddressList(std::list<CZRSocketAddress>& addresses, ZRIPFamilies filter,
                                           bool firstOnly)
{
    ZROperation(kStdModule, [&] {
        const auto adapters = platform::GetNetworkAdapters();
        if (!adapters) {
            for (const ZRSockAddr& address : platform::GetIPv4AddressTable())
                AddIfNew(addresses, address);
            return;
        }
        for (const platform::NetworkAdapter& adapter : *adapters) {
            for (const ZRSockAddr& address : adapter.addresses) {
                if (!adapter.localArea || !PassesFilter(address, filter))
                    continue;
                AddIfNew(addresses, address);
                if (firstOnly && !addresses.empty())
                    return;
            }
        }
    });
}

CZRString CZRSocketAddress::GetLocalMACAddress(bool separated)
{
    for (const platform::NetworkLink& link : platform::GetNetworkLinks()) {
        if (link.localArea && link.connected && !link.hardwareAddress.empty())
            return ZRHexText(link.hardwareAddress, false, separated ? ":" : "");
    }
    return {};
}

} // namespace zrcm
