#pragma once

#include "api/exchange/ZRRequest.h"

#include <optional>
#include <string>

namespace zrcm {

// The function of the definitions that carries an id's requests to its device, and what that function
// needs to find in the target.
class CZRRequestRoute
{
public:
    // Nothing when the id's settings leave no protocol or no address.
    static std::optional<CZRRequestRoute> Choose(const ZRRequestOrigin& origin);

    CZRTarget& GetTarget() const { return m_device->GetDeviceHandle().GetTarget(); }
    // Those of SNMP and ZRPC that the function speaks, which may be fewer than the id allows.
    ZRProtocols GetProtocols() const { return m_protocols; }
    // Whether the device is on a cable, here or on the sharing computer.
    bool UsesLocalChannel() const { return m_protocols == 0; }

    // Points the target at the device, under the target's lock, and names what to run.
    ZRFunctionCall Prepare(std::string packetList) const;

private:
    CZRRequestRoute(const ZRRequestOrigin& origin, std::string function, ZRProtocols protocols);

    static std::optional<CZRRequestRoute> ChooseNetworkFunction(const ZRRequestOrigin& origin);

    ZRDevicePtr m_device;
    std::string m_function;
    ZRProtocols m_protocols;
    ZRProtocols m_useProtocol;
    // Empty unless the route is IP.
    CZRString m_address;
};

} // namespace zrcm
