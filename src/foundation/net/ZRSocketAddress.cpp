#include "foundation/net/ZRSocketAddress.h"

#include "foundation/error/ZROperation.h"
#include "foundation/net/ZRAddressText.h"
#include "platform/Resolver.h"

#include <algorithm>
#include <limits>

namespace zrcm {
namespace {

using platform::AddressFamily;
using platform::SocketType;

// The sizes of the system's socket address structures.
constexpr int32_t kClassicSockAddrLength = 16;
constexpr int32_t kIPv6SockAddrLength = 28;

// What classic mode makes of a host that does not resolve.
constexpr ZRSockAddr kNoAddress = {AddressFamily::IPv4, {0xFF, 0xFF, 0xFF, 0xFF}};

SocketType SocketTypeOf(ZRSocketProtocol protocol)
{
    return protocol == ZRSocketProtocol::Tcp ? SocketType::Stream : SocketType::Datagram;
}

bool IsIpFamily(AddressFamily family)
{
    return family == AddressFamily::IPv4 || family == AddressFamily::IPv6;
}

} // namespace

CZRSocketAddress::CZRSocketAddress() : m_host(kAnyIPv4Host) {}

CZRSocketAddress::CZRSocketAddress(ZRSocketProtocol protocol, uint32_t port, bool ipv6)
    : CZRSocketAddress(protocol, ipv6 ? kAnyIPv6Host : kAnyIPv4Host, port)
{}

CZRSocketAddress::CZRSocketAddress(ZRSocketProtocol protocol, std::string_view host, uint32_t port)
{
    SetAddress(protocol, host, port);
}

CZRSocketAddress::CZRSocketAddress(const CZRSocketAddress& other)
{
    Assign(other);
}

CZRSocketAddress& CZRSocketAddress::operator=(const CZRSocketAddress& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

void CZRSocketAddress::Assign(const CZRSocketAddress& other)
{
    m_host = other.m_host;
    m_family = other.m_family;
    m_protocol = other.m_protocol;
    m_port = other.m_port;
    // A copy tries a failed host again, and reads a sender from its numeric text.
    m_resolution = other.GetCachedRecord() && !other.m_attached ? other.m_resolution : nullptr;
    m_attached = false;
}

void CZRSocketAddress::Set(ZRAddressFamily family, ZRSocketProtocol protocol, std::string_view host,
                           uint32_t port)
{
    if (family == ZRAddressFamily::OfProtocol)
        family = protocol == ZRSocketProtocol::Ipx ? ZRAddressFamily::Ipx : ZRAddressFamily::Ip;
    SetFamily(family);
    SetProtocol(protocol);
    SetPort(port);
    SetHost(host);
}

void CZRSocketAddress::SetAddress(ZRSocketProtocol protocol, std::string_view host, uint32_t port)
{
    Set(ZRAddressFamily::OfProtocol, protocol, host, port);
}

void CZRSocketAddress::SetFamily(ZRAddressFamily family)
{
    m_family = family;
    FreeAddrInfo();
}

void CZRSocketAddress::SetProtocol(ZRSocketProtocol protocol)
{
    m_protocol = protocol;
    FreeAddrInfo();
}

void CZRSocketAddress::SetHost(std::string_view host)
{
    m_host.Assign(host);
    if (m_host.IsEmpty() && m_family == ZRAddressFamily::Ip)
        m_host.Assign(kAnyIPv4Host);
    FreeAddrInfo();
}

void CZRSocketAddress::SetPort(uint32_t port)
{
    m_port = port;
    FreeAddrInfo();
}

void CZRSocketAddress::SetPort(std::string_view port)
{
    SetPort(CZRString(port).ToUInt());
}

const ZRAddrInfo* CZRSocketAddress::GetAddrInfo(const ZRAddrInfo* pHints) const
{
    const auto records = GetAddrInfoList(pHints);
    return records.empty() ? nullptr : &records.front();
}

std::span<const ZRAddrInfo> CZRSocketAddress::GetAddrInfoList(const ZRAddrInfo* pHints) const
{
    if (!m_resolution && IsAddrInfoAvailable())
        m_resolution = std::make_shared<Resolution>(ResolveAddrInfo(*this, pHints));
    else if (!m_resolution)
        CacheSockAddr(MakeSockAddrIn(*this));
    return m_resolution->value;
}

platform::SystemError CZRSocketAddress::GetResolveError() const
{
    return m_resolution ? m_resolution->error : platform::kNoError;
}

void CZRSocketAddress::FreeAddrInfo()
{
    m_resolution.reset();
    m_attached = false;
}

CZRString CZRSocketAddress::GetNumericHost() const
{
    const ZRAddrInfo* pRecord = GetCachedRecord();
    if (!IsAddrInfoAvailable() || !pRecord)
        return {};
    return platform::FormatNumericHost(pRecord->endpoint);
}

ZRSockAddr CZRSocketAddress::GetSockAddr() const
{
    return IsAddrInfoAvailable() ? MakeSockAddrIn(*this) : GetAddrInfo()->endpoint;
}

int32_t CZRSocketAddress::GetSockAddrLength() const
{
    const ZRAddrInfo* pRecord = GetCachedRecord();
    const bool ipv6 = pRecord && pRecord->endpoint.family == AddressFamily::IPv6;
    return ipv6 ? kIPv6SockAddrLength : kClassicSockAddrLength;
}

ZRBytesView CZRSocketAddress::GetAddressBytes() const
{
    GetAddrInfo();
    return GetAddressPointer();
}

int32_t CZRSocketAddress::GetAddressLength() const
{
    return static_cast<int32_t>(GetAddressBytes().size());
}

ZRBytesView CZRSocketAddress::GetAddressPointer() const
{
    const ZRAddrInfo* pRecord = GetCachedRecord();
    return pRecord && IsIp() ? pRecord->endpoint.GetIPAddress() : ZRBytesView();
}

void CZRSocketAddress::SetAddressBytes(ZRBytesView bytes)
{
    SetHostFromBytes(bytes);
    FreeAddrInfo();
}

void CZRSocketAddress::SetHostFromBytes(ZRBytesView bytes)
{
    const bool ipv6 = !bytes.empty() && GetAddressPointer().size() == platform::kIPv6AddressSize;
    m_host = ipv6 ? ZRIPv6Text(bytes) : ZRIPv4Text(bytes);
    m_family = ZRAddressFamily::Ip;
}

void CZRSocketAddress::AttachSockAddr(const ZRSockAddr& sender)
{
    FreeAddrInfo();
    if (IsIp() && IsIpFamily(sender.family)) {
        const std::string host = platform::FormatNumericHost(sender);
        if (host.empty())
            return;
        SetHost(host);
        SetPort(sender.port);
    } else if (m_protocol == ZRSocketProtocol::Ipx && sender.family == AddressFamily::Ipx) {
        SetPort(sender.port);
    }
    // An IPv6 sender is read back from its text, which carries the zone.
    if (sender.family == AddressFamily::IPv4 || sender.family == AddressFamily::Ipx) {
        CacheSockAddr(sender);
        m_attached = true;
    }
}

void CZRSocketAddress::SetFromSockAddr(const ZRSockAddr& sender)
{
    FreeAddrInfo();
    const bool ipv4 = sender.family == AddressFamily::IPv4;
    if (!ipv4 && sender.family != AddressFamily::Ipx)
        return;
    if (ipv4 ? IsIp() : m_protocol == ZRSocketProtocol::Ipx)
        m_port = sender.port;
    // An IPX sender has no text: only the cache knows where to answer.
    CacheSockAddr(sender);
    SetHostFromBytes(GetAddressPointer());
}

void CZRSocketAddress::CopyAttachedSockAddr(const CZRSocketAddress& other)
{
    if (const ZRAddrInfo* pRecord = other.GetAddrInfo())
        AttachSockAddr(ZRSockAddr(pRecord->endpoint));
    else
        FreeAddrInfo();
}

void CZRSocketAddress::MakeNetworkAddress(const CZRSocketAddress& mask)
{
    ApplyMask(mask, MaskResult::Network);
}

void CZRSocketAddress::MakeNetworkAddress(std::string_view mask)
{
    MakeNetworkAddress(CZRSocketAddress(ZRSocketProtocol::Udp, mask, 0));
}

void CZRSocketAddress::MakeBroadcastAddress(const CZRSocketAddress& mask)
{
    ApplyMask(mask, MaskResult::Broadcast);
}

void CZRSocketAddress::MakeBroadcastAddress(std::string_view mask)
{
    MakeBroadcastAddress(CZRSocketAddress(ZRSocketProtocol::Udp, mask, 0));
}

void CZRSocketAddress::ApplyMask(const CZRSocketAddress& mask, MaskResult result)
{
    ZROperation(kStdModule, [&] {
        const ZRBytesView maskBytes = mask.GetAddressBytes();
        const size_t count = std::min(maskBytes.size(), GetAddressBytes().size());
        if (count > 0) {
            ZRSockAddr masked = GetCachedRecord()->endpoint;
            for (size_t i = 0; i < count; ++i) {
                if (result == MaskResult::Network)
                    masked.address[i] &= maskBytes[i];
                else
                    masked.address[i] |= static_cast<uint8_t>(~maskBytes[i]);
            }
            CacheSockAddr(masked);
        }
        SetHostFromBytes(GetAddressPointer());
    });
}

bool CZRSocketAddress::Equals(const CZRSocketAddress& other) const
{
    return ZROperation(kStdModule, [&] {
        if (m_protocol != other.m_protocol || m_port != other.m_port)
            return false;
        if (!IsAddrInfoAvailable())
            return MakeSockAddrIn(*this) == MakeSockAddrIn(other);
        const Resolution theirs = ResolveAddrInfo(other);
        const Resolution ours = ResolveAddrInfo(*this);
        return !ours.error && !theirs.error && ours.value.front().endpoint == theirs.value.front().endpoint;
    });
}

int32_t CZRSocketAddress::Compare(const CZRSocketAddress& other) const
{
    return ZROperation(kStdModule, [&]() -> int32_t {
        // Resolving the two themselves would fix their IP version ahead of a socket's hints.
        const std::array copies = {*this, other};
        const ZRBytesView ours = copies[0].GetAddressBytes();
        const ZRBytesView theirs = copies[1].GetAddressBytes();
        if (ours.size() != theirs.size())
            return static_cast<int32_t>(ours.size()) - static_cast<int32_t>(theirs.size());
        if (ours.empty())
            return m_host.Compare(other.m_host);
        const auto [our, their] = std::ranges::mismatch(ours, theirs);
        if (our == ours.end())
            return 0;
        return *our < *their ? -1 : 1;
    });
}

bool CZRSocketAddress::IsAddrInfoAvailable()
{
    return platform::IsResolverAvailable();
}

CZRSocketAddress::Resolution CZRSocketAddress::ResolveAddrInfo(const CZRSocketAddress& address,
                                                               const ZRAddrInfo* pHints)
{
    return ZROperation(kStdModule, [&]() -> Resolution {
        if (!address.IsIp())
            return {{}, platform::kErrorFamilyNotSupported};
        if (address.m_port > std::numeric_limits<uint16_t>::max())
            return {{}, platform::kErrorInvalidArgument};

        const auto family = pHints ? pHints->endpoint.family : AddressFamily::Unspecified;
        const auto type = pHints ? pHints->type : SocketTypeOf(address.m_protocol);
        const auto [endpoints, error] = platform::Resolve(address.m_host, family);
        Resolution resolution{{}, error};
        for (ZRSockAddr endpoint : endpoints) {
            endpoint.port = static_cast<uint16_t>(address.m_port);
            resolution.value.push_back({endpoint, type});
        }
        return resolution;
    });
}

ZRSockAddr CZRSocketAddress::MakeSockAddrIn(const CZRSocketAddress& address)
{
    return ZROperation(kStdModule, [&]() -> ZRSockAddr {
        if (address.m_protocol == ZRSocketProtocol::Ipx)
            return {AddressFamily::Ipx};
        if (!address.IsIp())
            return {};
        const auto [endpoints, error] = platform::Resolve(address.m_host, AddressFamily::IPv4);
        ZRSockAddr sockAddr = error ? kNoAddress : endpoints.front();
        sockAddr.port = static_cast<uint16_t>(address.m_port);
        return sockAddr;
    });
}

ZRIPFamilies CZRSocketAddress::GetHostFamily(std::string_view host)
{
    if (!IsAddrInfoAvailable())
        return ZRIPFamilies::IPv4;
    switch (CZRSocketAddress(ZRSocketProtocol::Udp, host, 0).GetAddressBytes().size()) {
    case platform::kIPv4AddressSize: return ZRIPFamilies::IPv4;
    case platform::kIPv6AddressSize: return ZRIPFamilies::IPv6;
    default: return ZRIPFamilies::None;
    }
}

bool CZRSocketAddress::IsIp() const
{
    return m_protocol == ZRSocketProtocol::Udp || m_protocol == ZRSocketProtocol::Tcp;
}

const ZRAddrInfo* CZRSocketAddress::GetCachedRecord() const
{
    return m_resolution && !m_resolution->error ? &m_resolution->value.front() : nullptr;
}

void CZRSocketAddress::CacheSockAddr(const ZRSockAddr& sockAddr) const
{
    m_resolution = std::make_shared<Resolution>(Resolution{{{sockAddr, SocketTypeOf(m_protocol)}}});
}

} // namespace zrcm
