/*
 * Checks when CZRSocketAddress turns host text into bytes, numeric text and a family, and what it
 * keeps of that. Resolution is lazy: Hex and GetAddrInfo trigger it, while GetNumericHost only
 * shows a result that already exists, so the order of calls in these tests matters. Later tests
 * cover masking, comparing, the parsing of literals and a classic mode that knows only IPv4.
 */
#include "foundation/net/ZRSocketAddress.h"

#include "support/ClassicMode.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using Address = CZRSocketAddress;
using platform::AddressFamily;

// The port is 32 bits wide so that a test can pass one beyond 65535.
Address Udp(std::string_view host, uint32_t port = 0)
{
    return {ZRSocketProtocol::Udp, host, port};
}

// Resolves the address if that has not happened yet; a host that does not resolve gives an empty
// string.
std::string Hex(const Address& address)
{
    return std::string(ZRHexText(address.GetAddressBytes(), false).View());
}

TEST(SocketAddress, ResolvesNumbersAndNames)
{
    const struct
    {
        std::string_view host, bytes, numeric;
        ZRIPFamilies family;
    } rows[] = {
        {"", "00000000", "0.0.0.0", ZRIPFamilies::IPv4},
        {"192.168.0.1", "c0a80001", "192.168.0.1", ZRIPFamilies::IPv4},
        {"FD00:0:0::0A", "fd00000000000000000000000000000a", "fd00::a", ZRIPFamilies::IPv6},
        {"fe80::1%1", "fe800000000000000000000000000001", "fe80::1%1", ZRIPFamilies::IPv6},
        {"nobody.invalid", "", "", ZRIPFamilies::None},
    };
    for (const auto& [host, bytes, numeric, family] : rows) {
        const Address address = Udp(host);
        EXPECT_TRUE(address.GetNumericHost().IsEmpty()) << host;
        EXPECT_EQ(Hex(address), bytes) << host;
        EXPECT_EQ(address.GetNumericHost().View(), numeric) << host;
        EXPECT_EQ(Address::GetHostFamily(host), family) << host;
    }

    // The hint keeps a possible ::1 record for localhost out of the result.
    const ZRAddrInfo ipv4{{AddressFamily::IPv4}};
    const Address local = Udp("localhost", 161);
    ASSERT_TRUE(local.GetAddrInfo(&ipv4));
    EXPECT_EQ(local.GetAddrInfo()->endpoint, (ZRSockAddr{AddressFamily::IPv4, {127, 0, 0, 1}, 161}));

    // 65536 + 161 cut to 16 bits would be 161, a port that looks valid.
    EXPECT_FALSE(Udp("127.0.0.1", 65536 + 161).GetAddrInfo()) << "a port must not wrap";
    const Address ipx(ZRSocketProtocol::Ipx, "", 0);
    EXPECT_TRUE(ipx.GetHost().IsEmpty());
    EXPECT_EQ(ipx.GetAddressLength(), 0);
}

TEST(SocketAddress, KeepsItsResolutionUntilAFieldChangesAndSharesItWithCopies)
{
    const ZRAddrInfo ipv4{{AddressFamily::IPv4}};
    Address address = Udp("::1");
    // ::1 has no IPv4 record, and that failure is kept: the call without a hint fails too,
    // although ::1 alone would resolve. 11001 is WSAHOST_NOT_FOUND.
    EXPECT_FALSE(address.GetAddrInfo(&ipv4));
    EXPECT_FALSE(address.GetAddrInfo());
    EXPECT_EQ(address.GetResolveError(), 11001U);

    // A new port drops the kept failure, so the next lookup starts afresh. The length of 28 is
    // that of an IPv6 socket address.
    address.SetPort("631");
    ASSERT_TRUE(address.GetAddrInfo());
    EXPECT_EQ(address.GetAddrInfo()->endpoint.port, 631);
    EXPECT_EQ(address.GetSockAddrLength(), 28);

    // Equal pointers show that the copy uses the same resolution instead of repeating it. Changing
    // the copy must therefore detach it and leave the original at ::1.
    Address copy = address;
    EXPECT_EQ(copy.GetAddrInfo(), address.GetAddrInfo());
    copy.MakeBroadcastAddress("ffff::");
    EXPECT_EQ(address.GetNumericHost().View(), "::1");
    copy = Udp("10.0.0.1");
    EXPECT_EQ(Hex(copy), "0a000001");
}

TEST(SocketAddress, MasksAsManyBytesAsBothHave)
{
    // Only the leading bytes that host and mask both have are combined. With ffff:fe00:: the IPv4
    // host meets ff ff fe 00: the network keeps 10 & 254 = 10, and the broadcast sets the cleared
    // bits, 10 | 1 = 11 and 37 | 255 = 255. A mask that does not resolve has no bytes and changes
    // nothing.
    const struct
    {
        std::string_view host, mask, network, broadcast;
    } rows[] = {
        {"192.168.10.37", "255.255.255.0", "192.168.10.0", "192.168.10.255"},
        {"192.168.10.37", "ffff:fe00::", "192.168.10.0", "192.168.11.255"},
        {"192.168.10.37", "nobody.invalid", "192.168.10.37", "192.168.10.37"},
        {"fd00:1::25", "ffff:ffff:ffff:ffff::", "fd00:1:0:0:0:0:0:0", "fd00:1:0:0:ffff:ffff:ffff:ffff"},
    };
    for (const auto& row : rows) {
        Address network = Udp(row.host);
        Address broadcast = network;
        network.MakeNetworkAddress(row.mask);
        broadcast.MakeBroadcastAddress(row.mask);
        EXPECT_EQ(network.GetHost().View(), row.network) << row.mask;
        EXPECT_EQ(broadcast.GetHost().View(), row.broadcast) << row.mask;
        EXPECT_EQ(Hex(broadcast), Hex(Udp(row.broadcast))) << row.mask;
    }
}

TEST(SocketAddress, ReadsBytesAsIPv6OnlyWhileResolvedToIPv6)
{
    const ZRBytes bytes = {0xFE, 0x80, 0, 0, 0, 0, 0, 0, 2, 0x11, 0x22, 0xFF, 0xFE, 0x33, 0x44, 0x55};
    Address address = Udp("::1");
    // Without this lookup the sixteen bytes below would be read as IPv4.
    address.GetAddrInfo();
    address.SetAddressBytes(bytes);
    EXPECT_EQ(address.GetHost().View(), "fe80:0:0:0:211:22ff:fe33:4455");
    // The previous call changed the host and so ended the IPv6 resolution. The same bytes now give
    // only their first four, 0xFE 0x80 0 0, as 254.128.0.0.
    address.SetAddressBytes(bytes);
    EXPECT_EQ(address.GetHost().View(), "254.128.0.0");
    // Absent bytes count as zero.
    address.SetAddressBytes(ZRBytes{10, 1});
    EXPECT_EQ(address.GetHost().View(), "10.1.0.0");
}

TEST(SocketAddress, OrdersByBytesAndEqualsOnlyWithThePort)
{
    // The order ignores the port. Addresses of different length differ by their byte counts, 4 -
    // 16 = -12, whatever the bytes hold. Hosts that do not resolve still have an order, but are
    // not equal even to the same name.
    const struct
    {
        Address left, right;
        int32_t order;
        bool equal;
    } rows[] = {
        {Udp("10.0.0.9", 1), Udp("10.0.0.9", 1), 0, true}, {Udp("10.0.0.9", 1), Udp("10.0.0.9", 2), 0, false},
        {Udp("10.0.0.9"), Udp("10.0.0.200"), -1, false},   {Udp("::1"), Udp("0:0:0:0:0:0:0:1"), 0, true},
        {Udp("255.0.0.1"), Udp("::1"), -12, false},        {Udp("a.invalid"), Udp("b.invalid"), -1, false},
        {Udp("a.invalid"), Udp("a.invalid"), 0, false},
    };
    for (const auto& [left, right, order, equal] : rows) {
        SCOPED_TRACE((left.GetHost() + " " + right.GetHost()).View());
        EXPECT_EQ(left.Compare(right), order);
        EXPECT_EQ(right.Compare(left), -order);
        EXPECT_EQ(left.Equals(right), equal);
        EXPECT_TRUE(left.GetAddressPointer().empty()) << "comparing must not fill the cache";
    }
}

TEST(SocketAddress, RecognisesAndNormalisesLiterals)
{
    const std::pair<std::string_view, std::string_view> ipv4[] = {{"192.168.001.010", "192.168.1.10"},
                                                                  {"256.1.1.1", "0.0.0.0"},
                                                                  {"1.2.3", "0.0.0.0"},
                                                                  {"1.2.3.4 ", "0.0.0.0"}};
    for (const auto& [text, normal] : ipv4)
        EXPECT_EQ(Address::NormalizeIPv4Text(text).View(), normal) << text;

    const std::pair<std::string_view, std::string_view> ipv6[] = {
        {"FD00::00A", "fd00:0:0:0:0:0:0:a"},
        {"::ffff:1.2.3.4", "0:0:0:0:0:ffff:102:304"},
        {"1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8"},
        {"1::2::3", "::"},
        {"fe80::1%1", "::"},
        {"1.2.3.4", "::"}};
    for (const auto& [text, normal] : ipv6)
        EXPECT_EQ(Address::NormalizeIPv6Text(text).View(), normal) << text;

    EXPECT_EQ(Address::GetIPv4NetworkText("010.001.002.003", "255.255.000.000").View(), "10.1.0.0");
    EXPECT_EQ(Address::GetIPv6NetworkText("fd00:1::25", "ffff::").View(), "fd00:0:0:0:0:0:0:0");
}

TEST(SocketAddress, KnowsOnlyIPv4InClassicMode)
{
    const test::ClassicMode classic;
    EXPECT_EQ(Hex(Udp("localhost")), "7f000001");
    // An IPv6 literal gives four bytes of 0xFF here, not an empty result as an unknown host does
    // outside this mode.
    EXPECT_EQ(Hex(Udp("::1")), "ffffffff");
    EXPECT_EQ(Address::GetHostFamily("::1"), ZRIPFamilies::IPv4);
    EXPECT_TRUE(Udp("localhost").Equals(Udp("127.0.0.1")));

    const ZRSockAddr ipxSender{AddressFamily::Ipx, {0, 0, 0, 1, 2, 3, 4, 5, 6, 7}, 0x4000};
    Address sender(ZRSocketProtocol::Ipx, "", 0);
    sender.SetFromSockAddr(ipxSender);
    EXPECT_EQ(sender.GetPort(), 0x4000U);
    EXPECT_EQ(Address(sender).GetSockAddr(), ipxSender);
}

} // namespace
} // namespace zrcm
