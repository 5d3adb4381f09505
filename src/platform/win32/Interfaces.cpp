#include "platform/Interfaces.h"

#include "platform/Resolver.h"
#include "platform/bsd/NativeAddress.h"
#include "platform/win32/SystemLibrary.h"

#include <iphlpapi.h>

#include <algorithm>
#include <cstring>

namespace zrcm::platform {
namespace {

constexpr std::wstring_view kIpHelper = L"iphlpapi.dll";

bool IsLocalArea(IFTYPE type)
{
    return type == IF_TYPE_ETHERNET_CSMACD || type == IF_TYPE_IEEE80211 || type == IF_TYPE_IEEE1394;
}

// Runs a query that tells how much room it needs, which can grow from one call to the next. The result is
// empty when it fails.
std::vector<uint8_t> ReadTable(const auto& query)
{
    constexpr int kAttempts = 4;
    std::vector<uint8_t> table;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        auto size = static_cast<ULONG>(table.size());
        const DWORD result = query(table.empty() ? nullptr : static_cast<void*>(table.data()), &size);
        if (result == NO_ERROR)
            return table;
        if (result != ERROR_BUFFER_OVERFLOW && result != ERROR_INSUFFICIENT_BUFFER)
            break;
        table.assign(size, 0);
    }
    return {};
}

// The rows of one of the tables that are a count followed by that many rows.
template <class Table, class Row>
std::vector<Row> ReadRows(std::string_view functionName)
{
    const SystemLibrary library(kIpHelper);
    const auto getTable = library.Find<DWORD WINAPI(Table*, ULONG*, BOOL)>(functionName);
    if (!getTable)
        return {};
    const auto bytes = ReadTable(
        [&](void* pTable, ULONG* pSize) { return getTable(static_cast<Table*>(pTable), pSize, FALSE); });
    if (bytes.empty())
        return {};
    const auto* pTable = reinterpret_cast<const Table*>(bytes.data());
    const Row* pRows = pTable->table;
    return {pRows, pRows + pTable->dwNumEntries};
}

} // namespace

std::optional<std::vector<NetworkAdapter>> GetNetworkAdapters()
{
    const SystemLibrary library(kIpHelper);
    const auto getAdapters = library.Find<decltype(GetAdaptersAddresses)>("GetAdaptersAddresses");
    if (!getAdapters || !IsResolverAvailable())
        return std::nullopt;

    const auto table = ReadTable([&](void* pTable, ULONG* pSize) {
        return getAdapters(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr,
                           static_cast<IP_ADAPTER_ADDRESSES*>(pTable), pSize);
    });
    std::vector<NetworkAdapter> adapters;
    const auto* pAdapter =
        table.empty() ? nullptr : reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(table.data());
    for (; pAdapter; pAdapter = pAdapter->Next) {
        NetworkAdapter& adapter = adapters.emplace_back(NetworkAdapter{IsLocalArea(pAdapter->IfType)});
        for (const auto* pUnicast = pAdapter->FirstUnicastAddress; pUnicast; pUnicast = pUnicast->Next)
            adapter.addresses.push_back(FromNativeAddress(pUnicast->Address.lpSockaddr));
    }
    return adapters;
}

std::vector<Endpoint> GetIPv4AddressTable()
{
    std::vector<Endpoint> addresses;
    for (const MIB_IPADDRROW& row : ReadRows<MIB_IPADDRTABLE, MIB_IPADDRROW>("GetIpAddrTable")) {
        Endpoint& address = addresses.emplace_back(Endpoint{AddressFamily::IPv4});
        std::memcpy(address.address.data(), &row.dwAddr, kIPv4AddressSize);
    }
    return addresses;
}

std::vector<NetworkLink> GetNetworkLinks()
{
    std::vector<NetworkLink> links;
    for (const MIB_IFROW& row : ReadRows<MIB_IFTABLE, MIB_IFROW>("GetIfTable")) {
        const size_t length = std::min<size_t>(row.dwPhysAddrLen, sizeof row.bPhysAddr);
        links.push_back(
            {IsLocalArea(row.dwType),
             row.dwOperStatus == IF_OPER_STATUS_CONNECTED || row.dwOperStatus == IF_OPER_STATUS_OPERATIONAL,
             {row.bPhysAddr, row.bPhysAddr + length}});
    }
    return links;
}

} // namespace zrcm::platform
