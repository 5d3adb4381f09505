/*
 * Holds a device's addresses and protocols beside its handle, and decides whether a newly found
 * device is one already known. The first addresses come from the target at construction; Merge
 * later adds those of a newcomer. The address lists that can grow are under m_mutex, the protocols
 * are atomic, and the constant members need no lock.
 */
#include "api/device/ZRDeviceInfo.h"

#include "foundation/net/ZRSocketAddress.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"

#include <algorithm>

namespace zrcm {
namespace {

// Far more than any device has; it bounds what forged answers can make a device collect.
constexpr size_t kMaxIPv6Addresses = 256;

bool IsIPv6Host(const CZRString& host)
{
    return !host.IsEmpty() && CZRSocketAddress::GetHostFamily(host) == ZRIPFamilies::IPv6;
}

// The destination stays as it is: an exchange may just have chosen it, and the source may have answered
// over the other IP version.
void MergeProperties(CZRTarget& target, CZRTarget& source)
{
    // Both locks are held from reading the destination to writing it back, so that a thread that
    // locks the target cannot see the source's destination in it.
    const CZRTargetLock targetLock(target);
    const CZRTargetLock sourceLock(source);
    const CZRVariant destination = ZRReadProperty(&target, "toIPAddress");
    target.Marge(source);
    if (!destination.IsEmpty())
        ZRWriteProperty(&target, "toIPAddress", destination);
}

} // namespace

// Members are initialised in the order of their declaration, which matters here: the target is
// moved into m_handle only after both addresses have been read from it, and m_handle needs
// m_firstAddressIsIPv6.
CZRDeviceInfo::CZRDeviceInfo(ZRTargetPtr target, ZRRoute route)
    : m_macAddress(ZRReadProperty(target.get(), "MACAddress").ToString()),
      m_firstAddress(ZRReadProperty(target.get(), "toIPAddress").ToString()),
      m_firstAddressIsIPv6(IsIPv6Host(m_firstAddress)),
      m_handle(std::move(target), route, m_firstAddressIsIPv6 ? kIPv6 : kIPv4)
{
    if (m_firstAddressIsIPv6)
        m_ipv6Addresses.push_back(m_firstAddress);
    else
        m_ipv4Address = m_firstAddress;
}

CZRString CZRDeviceInfo::GetIPv4Address() const
{
    const std::lock_guard lock(m_mutex);
    return m_ipv4Address;
}

std::vector<CZRString> CZRDeviceInfo::GetIPv6AddressList() const
{
    const std::lock_guard lock(m_mutex);
    return m_ipv6Addresses;
}

bool CZRDeviceInfo::MatchIPv6Address(std::string_view address) const
{
    const CZRSocketAddress wanted(ZRSocketProtocol::Udp, address, 0);
    // Walks a copy of the list, so m_mutex is not held during the comparisons.
    return std::ranges::any_of(GetIPv6AddressList(), [&](const CZRString& known) {
        return wanted.Compare(CZRSocketAddress(ZRSocketProtocol::Udp, known, 0)) == 0;
    });
}

void CZRDeviceInfo::AddSupportedProtocols(ZRProtocols protocols)
{
    m_protocols |= protocols;
    m_handle.AddUseProtocol(protocols);
}

CZRVariant CZRDeviceInfo::GetDeviceIdProperty() const
{
    const ZRRoute route = m_handle.GetRoute();
    // For a share, the protocols noted so far decide: the local property is read only once one of
    // kLocalProtocols is known.
    const bool local = route == ZRRoute::Local || (route == ZRRoute::Share && HasLocalProtocol());
    return m_handle.ReadProperty(local ? "Local.qbGetDeviceID.DeviceID" : "MIB.prtDeviceID");
}

bool CZRDeviceInfo::IsSameDevice(const CZRDeviceInfo& newcomer) const
{
    if (m_handle.GetRoute() != newcomer.m_handle.GetRoute())
        return false;
    if (m_handle.GetRoute() != ZRRoute::IP) {
        const CZRString name = m_handle.GetPrinterName();
        // Without a name nothing matches, and equal names at two different first addresses stay
        // apart.
        return !name.IsEmpty() && name == newcomer.m_handle.GetPrinterName() &&
               m_firstAddress == newcomer.m_firstAddress;
    }
    if (newcomer.m_macAddress.IsEmpty())
        return false;
    // A device that was opened by its address may have told its hardware address since.
    return m_macAddress.IsEmpty() ? m_handle.ReadText("MACAddress") == newcomer.m_macAddress
                                  : m_macAddress == newcomer.m_macAddress;
}

void CZRDeviceInfo::Merge(const CZRDeviceInfo& newcomer)
{
    MergeProperties(m_handle.GetTarget(), newcomer.m_handle.GetTarget());
    AddSupportedProtocols(newcomer.GetSupportedProtocols());

    // Copied before m_mutex is taken, so that no thread holds the m_mutex of both devices at once.
    const CZRString ipv4Address = newcomer.GetIPv4Address();
    const std::vector<CZRString> ipv6Addresses = newcomer.GetIPv6AddressList();
    const std::lock_guard lock(m_mutex);
    if (m_ipv4Address.IsEmpty())
        m_ipv4Address = ipv4Address;
    for (const CZRString& address : ipv6Addresses)
        AddIPv6Address(address);
}

// Expects m_mutex to be held. An address is dropped silently when 256 are known already or when
// one differs from it only in case: "FE80::1" after "fe80::1" adds nothing.
void CZRDeviceInfo::AddIPv6Address(const CZRString& address)
{
    const auto isSame = [&](const CZRString& known) { return ZREqualsNoCase(known, address); };
    if (m_ipv6Addresses.size() < kMaxIPv6Addresses && std::ranges::none_of(m_ipv6Addresses, isSame))
        m_ipv6Addresses.push_back(address);
}

} // namespace zrcm
