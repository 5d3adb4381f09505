#pragma once

#include <string>
#include <string_view>

struct IFunctionDiscovery;
struct IFunctionInstance;

namespace zrcm::platform {

// Asks a WSD port for its printer's PnP-X id, and Function Discovery for the address of the device with that
// id. It may block for long, and wants a thread that is not in a single-threaded COM apartment.
class CZRWsdAddressResolver
{
public:
    // Empty on any failure.
    std::string Resolve(std::string_view port);

private:
    static std::wstring GetPnPXID(std::string_view port);
    std::string Discover(IFunctionDiscovery& discovery) const;
    // The last of the instance's addresses, if it is the device with the id.
    std::string MatchInstance(IFunctionInstance* pInstance) const;

    std::wstring m_pnpxId;
};

} // namespace zrcm::platform
