#include "platform/Interfaces.h"

#include "platform/Resolver.h"
#include "platform/bsd/NativeAddress.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <memory>
#include <string>

namespace zrcm::platform {
namespace {

struct Interface
{
    std::string name;
    NetworkLink link;
    std::vector<Endpoint> addresses;
};

NetworkLink ReadLink(const ifaddrs& entry)
{
    const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry.ifa_addr);
    const auto hardwareAddress =
        std::span(link.sll_addr).first(std::min<size_t>(link.sll_halen, sizeof link.sll_addr));
    return {link.sll_hatype == ARPHRD_ETHER || link.sll_hatype == ARPHRD_IEEE80211 ||
                link.sll_hatype == ARPHRD_IEEE1394,
            (entry.ifa_flags & IFF_RUNNING) != 0,
            {hardwareAddress.begin(), hardwareAddress.end()}};
}

Interface& FindOrAdd(std::vector<Interface>& interfaces, std::string_view label)
{
    // A further address may go by an alias such as "eth0:1".
    const std::string name(label.substr(0, label.find(':')));
    const auto found = std::ranges::find(interfaces, name, &Interface::name);
    return found != interfaces.end() ? *found : interfaces.emplace_back(Interface{name, {}, {}});
}

std::vector<Interface> ReadInterfaces()
{
    ifaddrs* pFirst = nullptr;
    if (getifaddrs(&pFirst) != 0)
        return {};
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> entries(pFirst, freeifaddrs);

    std::vector<Interface> interfaces;
    for (const ifaddrs* pEntry = pFirst; pEntry; pEntry = pEntry->ifa_next) {
        Interface& interface = FindOrAdd(interfaces, pEntry->ifa_name);
        const int family = pEntry->ifa_addr ? pEntry->ifa_addr->sa_family : AF_UNSPEC;
        if (family == AF_PACKET)
            interface.link = ReadLink(*pEntry);
        else if (family == AF_INET || family == AF_INET6)
            interface.addresses.push_back(FromNativeAddress(pEntry->ifa_addr));
    }
    return interfaces;
}

} // namespace

std::optional<std::vector<NetworkAdapter>> GetNetworkAdapters()
{
    if (!IsResolverAvailable())
        return std::nullopt;
    std::vector<NetworkAdapter> adapters;
    for (Interface& interface : ReadInterfaces())
        adapters.push_back({interface.link.localArea, std::move(interface.addresses)});
    return adapters;
}

std::vector<Endpoint> GetIPv4AddressTable()
{
    std::vector<Endpoint> table;
    for (const Interface& interface : ReadInterfaces()) {
        std::ranges::copy_if(interface.addresses, std::back_inserter(table),
                             [](const Endpoint& address) { return address.family == AddressFamily::IPv4; });
    }
    return table;
}

std::vector<NetworkLink> GetNetworkLinks()
{
    std::vector<NetworkLink> links;
    for (Interface& interface : ReadInterfaces())
        links.push_back(std::move(interface.link));
    return links;
}

} // namespace zrcm::platform
