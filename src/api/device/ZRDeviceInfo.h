#pragma once

#include "api/device/ZRDeviceHandle.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace zrcm {

// What is known of one device, and its handle. Its ids and the work in progress on it share ownership.
// Whoever lets go last releases the target, which may wait for the pump, so nobody lets go under a lock
// that a listener takes. Any thread may use it.
class CZRDeviceInfo
{
public:
    // Takes the addresses from the target's "MACAddress" and "toIPAddress".
    CZRDeviceInfo(ZRTargetPtr target, ZRRoute route);

    CZRDeviceHandle& GetDeviceHandle() { return m_handle; }
    const CZRDeviceHandle& GetDeviceHandle() const { return m_handle; }

    // Empty for a device that was opened rather than found.
    const CZRString& GetMACAddress() const { return m_macAddress; }
    // The address at which the device was first found or opened.
    const CZRString& GetFirstAddress() const { return m_firstAddress; }
    CZRString GetIPv4Address() const;
    // In the order first seen, and without two that differ only in case.
    std::vector<CZRString> GetIPv6AddressList() const;
    // Compares as addresses, however they are written.
    bool MatchIPv6Address(std::string_view address) const;

    ZRProtocols GetSupportedProtocols() const { return m_protocols; }
    bool HasLocalProtocol() const { return (m_protocols & kLocalProtocols) != 0; }
    // Notes that the device speaks the protocols, and lets its future ids use them.
    void AddSupportedProtocols(ZRProtocols protocols);

    // The IEEE 1284 device id, from wherever the device's route puts it; empty when there is none.
    CZRVariant GetDeviceIdProperty() const;

    // Whether a device that was just found or opened is this one: the same queue, the same share of the
    // same server, or the same hardware address.
    bool IsSameDevice(const CZRDeviceInfo& newcomer) const;
    // Takes over such a newcomer's properties, and the addresses and protocols that are not yet known.
    void Merge(const CZRDeviceInfo& newcomer);

private:
    void AddIPv6Address(const CZRString& address);

    const CZRString m_macAddress;
    const CZRString m_firstAddress;
    const bool m_firstAddressIsIPv6;
    CZRDeviceHandle m_handle;
    std::atomic<ZRProtocols> m_protocols = 0;

    mutable std::mutex m_mutex;
    CZRString m_ipv4Address;
    std::vector<CZRString> m_ipv6Addresses;
};

using ZRDevicePtr = std::shared_ptr<CZRDeviceInfo>;

} // namespace zrcm
