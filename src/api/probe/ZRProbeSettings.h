#pragma once

#include "api/device/ZRProtocol.h"
#include "foundation/text/ZRString.h"

#include <string>

namespace zrcm {

class CZRCallerDocument;
class CZRDeviceInfo;
class CZRModuleParamCollection;
class CZRSubnetInfoList;

// What a probe looks for. None follows a document with an unknown type, and accepts no device.
enum class ZRProbeMode : uint16_t {
    None = 0,
    Name = 1,
    Id = 2,
    IP = 4,
    IPRange = 8,
    MACAddress = 0x10,
    Local = 0x100,
    Share = 0x200,
};

// The settings of ZRSetProbeMode. Each probe works with a copy.
struct ZRProbeSettings
{
    static constexpr uint32_t kDefaultTimeOut = 30000;
    static constexpr uint32_t kDefaultRetry = 3;
    static constexpr uint32_t kDefaultRetryInterval = 10000;

    // Restores the defaults of the first group of fields.
    void ResetProbeMode();

    // Applies a document on top of the present settings; its subnets, if it lists any, replace `subnets`.
    // False for a document that lacks something or has an unknown type. What was read before that stays.
    bool Read(const CZRCallerDocument& document, CZRSubnetInfoList& subnets);

    // The function of the definitions that runs such a network probe, and its parameters.
    std::string MakeProbeFunctionName(bool hasSubnets) const;
    void SetProbeParams(CZRModuleParamCollection& params) const;

    // By name or id, a device can match only once it has been identified.
    bool MatchProbeFilter(const CZRDeviceInfo& device) const;

    ZRProbeMode mode = ZRProbeMode::IP;
    CZRString rangeStart;
    CZRString rangeEnd;
    CZRString macAddressFilter;
    uint16_t overRouter = kTtlOverRouters;
    bool mergeNotification = false;
    ZRProtocols protocols = kProtocolZRPC | kProtocolSLP;
    ZRIPVersions ipVersions = kIPv4;

    CZRString nameFilter;
    CZRString idFilter;
    CZRString addressFilter;
    uint32_t timeOut = kDefaultTimeOut;
    uint32_t retry = kDefaultRetry;
    uint32_t retryInterval = kDefaultRetryInterval;
    bool extendInfo = false;
};

} // namespace zrcm
