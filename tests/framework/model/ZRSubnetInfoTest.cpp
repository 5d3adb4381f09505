/*
 * Checks the broadcast address worked out from an address and a mask, and that a subnet list stays
 * whole for readers while another thread replaces it.
 */
#include "framework/model/ZRSubnetInfo.h"

#include <gmock/gmock.h>

#include <array>
#include <thread>

namespace zrcm {
namespace {

TEST(SubnetInfo, GivesTheDirectedBroadcastAddress)
{
    const std::array<const char*, 3> cases[] = {
        {"192.168.1.0", "255.255.255.0", "192.168.1.255"},
        {"10.1.2.3", "255.255.0.0", "10.1.255.255"},
        {"172.16.5.9", "255.255.255.255", "172.16.5.9"},
        {"172.16.5.9", "0.0.0.0", "255.255.255.255"},
    };
    for (const auto& [address, mask, broadcast] : cases)
        EXPECT_EQ(CZRSubnetInfo(address, mask).GetBroadcastAddress(), broadcast) << address << '/' << mask;
}

TEST(SubnetInfo, ReadersNeverSeeAListHalfRewritten)
{
    const std::vector<CZRSubnetInfo> subnets(3, CZRSubnetInfo("10.0.0.0", "255.0.0.0"));
    CZRSubnetInfoList list;
    list.Replace(subnets);

    // The jthread is stopped and joined on leaving the test, even when ASSERT_EQ returns early.
    const std::jthread writer([&](const std::stop_token& stop) {
        while (!stop.stop_requested())
            list.Replace(subnets);
    });
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(list.GetSnapshot().size(), subnets.size());
}

} // namespace
} // namespace zrcm
