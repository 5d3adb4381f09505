#pragma once

#include "foundation/text/ZRString.h"
#include "snmp/records/SnmpUser.h"

#include <string_view>

namespace zrcm {

class CZRModuleInstance;
class CZRModuleParamCollection;

// No secret: a definition or request that names this community gets the "community" setting instead, whose
// default it also is.
inline constexpr std::string_view kConfiguredCommunity = "vrelm";

// What an instance's constants and its call say about how to reach the agent. Times are in milliseconds.
struct ZRSNMPSettings
{
    // A text of version 3. It is the call's parameter, else the target's property at the path, else the
    // constant; failing all three it keeps its value from the call before.
    struct UserText
    {
        CZRString value;
        CZRString path;
    };

    // To be called in this order. A parameter that cannot be converted counts as 0 or false.
    void getConsts(const CZRModuleInstance& instance);
    void getParams(const CZRModuleParamCollection& params);

    // The community to send for the one that a definition names.
    const CZRString& ResolveCommunity(const CZRString& defined) const;

    uint32_t timeout = 0;
    // The number of resends after a time-out.
    uint32_t retry = 0;
    uint32_t snmpVersion = snmp::kVersion1;
    bool report = false;

    // Constants only.
    int32_t operationInterval = 0;
    // The child is a tunnel to a sharing computer instead of a socket.
    bool share = false;
    CZRString community;

    UserText user;
    // Without cryptography the passwords serve nothing, and "auth" and "priv" only say that it is wanted.
    UserText auth;
    UserText authPassword;
    UserText priv;
    UserText privPassword;
    UserText contextName;
};

} // namespace zrcm
