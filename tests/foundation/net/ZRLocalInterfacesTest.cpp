#include "foundation/net/ZRSocketAddress.h"

#include "support/ClassicMode.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

std::vector<std::string> LocalHosts(ZRIPFamilies filter, bool firstOnly = false,
                                    std::list<CZRSocketAddress> addresses = {})
{
    CZRSocketAddress::GetLocalAddressList(addresses, filter, firstOnly);
    std::vector<std::string> hosts;
    for (const CZRSocketAddress& address : addresses)
        hosts.emplace_back(address.GetHost().View());
    return hosts;
}

// One test, because the IP families are fixed for the process once there are any.
TEST(LocalInterfaces, FollowTheNetworksThatAreAdded)
{
    EXPECT_THAT(LocalHosts(ZRIPFamilies::Both), IsEmpty());
    EXPECT_EQ(CZRSocketAddress::GetLocalIPFamilies(), ZRIPFamilies::None);
    EXPECT_TRUE(CZRSocketAddress::GetLocalMACAddress(true).IsEmpty());
    {
        test::Lab lab;
        const test::LabNetwork first = lab.AddNetwork();
        const test::LabNetwork second = lab.AddNetwork();
        EXPECT_EQ(CZRSocketAddress::GetLocalIPFamilies(), ZRIPFamilies::Both);

        EXPECT_THAT(LocalHosts(ZRIPFamilies::IPv4), ElementsAre(first.Host(), second.Host()));
        EXPECT_THAT(LocalHosts(ZRIPFamilies::IPv4, true), ElementsAre(first.Host()));
        EXPECT_THAT(LocalHosts(ZRIPFamilies::IPv4, false, {{ZRSocketProtocol::Udp, second.Host(), 0}}),
                    ElementsAre(second.Host(), first.Host()));
        const auto ipv6 = LocalHosts(ZRIPFamilies::IPv6);
        EXPECT_THAT(ipv6, Contains(second.Host6()));
        EXPECT_THAT(ipv6, Contains(StartsWith("fe80::1%")));
        EXPECT_THAT(ipv6, Not(Contains(first.Host())));
        EXPECT_EQ(LocalHosts(ZRIPFamilies::None).size(), ipv6.size() + 2);

        CZRString hardwareAddress = CZRSocketAddress::GetLocalMACAddress(true);
        EXPECT_THAT(lab.Run({"ip", "link"}).output,
                    testing::HasSubstr("ether " + std::string(hardwareAddress.View()) + " "));
        hardwareAddress.Replace(":", "");
        EXPECT_EQ(CZRSocketAddress::GetLocalMACAddress(false), hardwareAddress);

        const test::ClassicMode classic;
        EXPECT_THAT(LocalHosts(ZRIPFamilies::IPv6, true),
                    testing::UnorderedElementsAre(first.Host(), second.Host()));
    }
    EXPECT_EQ(CZRSocketAddress::GetLocalIPFamilies(), ZRIPFamilies::Both);
}

} // namespace
} // namespace zrcm
