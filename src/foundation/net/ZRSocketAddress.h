#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/text/ZRString.h"
#include "platform/Endpoint.h"
#include "platform/SystemError.h"

#include <list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace zrcm {

enum class ZRAddressFamily : uint32_t { OfProtocol = 0, Ip = 1, Ipx = 2 };
enum class ZRSocketProtocol : uint32_t { Udp = 0, Tcp = 1, Ipx = 2 };
enum class ZRIPFamilies : int32_t { None = 0, IPv4 = 1, IPv6 = 2, Both = 3 };

using ZRSockAddr = platform::Endpoint;
using ZRAddrInfo = platform::AddressRecord;

// One network endpoint: family, host text (a name or a numeric address), port and protocol.
//
// The host is resolved when first needed, which can block for a name. The answer, a failure
// included, is kept until a field changes, and copies share it. That cache is why even the const
// operations are for one thread at a time; separate copies are independent.
//
// Where the system has no getaddrinfo the process is in classic mode: IPv4 only, and a host that
// does not resolve stands for 255.255.255.255.
class CZRSocketAddress
{
public:
    // The IPv4 any-address, UDP, port 0.
    CZRSocketAddress();
    // The any-address of one IP version.
    CZRSocketAddress(ZRSocketProtocol protocol, uint32_t port, bool ipv6);
    CZRSocketAddress(ZRSocketProtocol protocol, std::string_view host, uint32_t port);
    CZRSocketAddress(const CZRSocketAddress& other);
    CZRSocketAddress& operator=(const CZRSocketAddress& other);
    ~CZRSocketAddress() = default;

    void Assign(const CZRSocketAddress& other);
    void Set(ZRAddressFamily family, ZRSocketProtocol protocol, std::string_view host, uint32_t port);
    // Set, with the family that goes with the protocol.
    void SetAddress(ZRSocketProtocol protocol, std::string_view host, uint32_t port);

    ZRAddressFamily GetFamily() const { return m_family; }
    void SetFamily(ZRAddressFamily family);
    ZRSocketProtocol GetProtocol() const { return m_protocol; }
    void SetProtocol(ZRSocketProtocol protocol);
    const CZRString& GetHost() const { return m_host; }
    // An empty host of an IP address becomes "0.0.0.0".
    void SetHost(std::string_view host);
    uint32_t GetPort() const { return m_port; }
    void SetPort(uint32_t port);
    // A text that is not a number gives port 0.
    void SetPort(std::string_view port);

    // Resolves if need be and returns the first record, or null. The hints narrow a new resolution
    // to their family and socket type; a cached one stands. Records live until the address changes.
    const ZRAddrInfo* GetAddrInfo(const ZRAddrInfo* pHints = nullptr) const;
    // The same, with all the records.
    std::span<const ZRAddrInfo> GetAddrInfoList(const ZRAddrInfo* pHints = nullptr) const;
    // Why the cached resolution has no record.
    platform::SystemError GetResolveError() const;
    void FreeAddrInfo();

    // The system's text of the resolved address. It does not resolve: empty before GetAddrInfo.
    CZRString GetNumericHost() const;

    // The classic IPv4 or IPX socket address, and the size the system gives the address in use.
    ZRSockAddr GetSockAddr() const;
    int32_t GetSockAddrLength() const;

    // The 4 or 16 bytes of the address, resolving if need be; none for IPX or an unknown host.
    ZRBytesView GetAddressBytes() const;
    int32_t GetAddressLength() const;
    // The same bytes if they are at hand, without resolving.
    ZRBytesView GetAddressPointer() const;
    // Makes the bytes the host. They are read as IPv6, written out uncompressed, only while the
    // address is resolved to IPv6; otherwise the first four count. Missing bytes count as zero.
    void SetAddressBytes(ZRBytesView bytes);

    // Take over a datagram's sender, in resolver mode and in classic mode.
    void AttachSockAddr(const ZRSockAddr& sender);
    void SetFromSockAddr(const ZRSockAddr& sender);
    void CopyAttachedSockAddr(const CZRSocketAddress& other);

    // Turn this address into the first or the last one of its subnet.
    void MakeNetworkAddress(const CZRSocketAddress& mask);
    void MakeNetworkAddress(std::string_view mask);
    void MakeBroadcastAddress(const CZRSocketAddress& mask);
    void MakeBroadcastAddress(std::string_view mask);

    // Same protocol, port and freshly resolved address; an unknown host equals nothing.
    bool Equals(const CZRSocketAddress& other) const;
    // Orders by address length and then bytes, ignoring port and protocol. Two unknown hosts are
    // ordered by their texts.
    int32_t Compare(const CZRSocketAddress& other) const;

    // True in resolver mode, false in classic mode.
    static bool IsAddrInfoAvailable();
    // The two ways to resolve, without the cache.
    static platform::Result<std::vector<ZRAddrInfo>> ResolveAddrInfo(const CZRSocketAddress& address,
                                                                     const ZRAddrInfo* pHints = nullptr);
    static ZRSockAddr MakeSockAddrIn(const CZRSocketAddress& address);
    // IPv4, IPv6, or None for an unknown host. Always IPv4 in classic mode.
    static ZRIPFamilies GetHostFamily(std::string_view host);

    // IPv4 components may have leading zeros, and are decimal. IPv6 takes no zone.
    static bool IsIPv4Literal(std::string_view text);
    static bool IsIPv6Literal(std::string_view text);
    // Drop leading zeros and expand "::". What is no literal gives "0.0.0.0" or "::".
    static CZRString NormalizeIPv4Text(std::string_view text);
    static CZRString NormalizeIPv6Text(std::string_view text);
    static CZRString GetIPv4NetworkText(std::string_view address, std::string_view mask);
    static CZRString GetIPv6NetworkText(std::string_view address, std::string_view mask);

    // The IP versions in which the computer has an address besides loopback. The first answer other
    // than None stands for the life of the process.
    static ZRIPFamilies GetLocalIPFamilies();
    // Appends the addresses of the Ethernet, wireless and IEEE 1394 interfaces, up or down, that
    // the list lacks. A filter of None lets both versions through.
    static void GetLocalAddressList(std::list<CZRSocketAddress>& addresses, ZRIPFamilies filter,
                                    bool firstOnly);
    // The hardware address of the first such interface that is connected, in lower-case hex and
    // optionally with colons; empty without one.
    static CZRString GetLocalMACAddress(bool separated);

private:
    using Resolution = platform::Result<std::vector<ZRAddrInfo>>;
    enum class MaskResult { Network, Broadcast };

    bool IsIp() const;
    const ZRAddrInfo* GetCachedRecord() const;
    void CacheSockAddr(const ZRSockAddr& sockAddr) const;
    void SetHostFromBytes(ZRBytesView bytes);
    void ApplyMask(const CZRSocketAddress& mask, MaskResult result);

    CZRString m_host;
    uint32_t m_port = 0;
    ZRAddressFamily m_family = ZRAddressFamily::Ip;
    ZRSocketProtocol m_protocol = ZRSocketProtocol::Udp;
    // Null while stale. It is replaced but never changed, so copies on other threads may hold it.
    mutable std::shared_ptr<const Resolution> m_resolution;
    bool m_attached = false; // The resolution is a datagram's sender, not the resolver's answer.
};

} // namespace zrcm
