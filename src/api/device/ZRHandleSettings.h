#pragma once

#include "api/device/ZRProtocol.h"

#include <optional>
#include <string>

namespace zrcm {

class CZRCallerDocument;

// The settings of a device, and each id's own copy of them. Times are in milliseconds.
struct CZRVirtualHandleSettingData
{
    ZRRoute route = ZRRoute::IP;
    ZRProtocols useProtocol = 0;
    ZRIPVersions ipVer = 0;
    uint32_t timeOut = 20000; // For a whole exchange or identification.
    uint32_t retry = 1;
    uint32_t retryInterval = 10000;
    uint16_t overRouter = 0; // A time to live, or 0 where there is no network.

    bool operator==(const CZRVirtualHandleSettingData&) const = default;
};

// The DeviceHandleSetting document that describes the settings.
std::string WriteHandleSettings(const CZRVirtualHandleSettingData& settings);

// What a DeviceHandleSetting document makes of a device's settings, given the protocols that the device
// speaks. Nothing when the document lacks a required element or asks for what the device cannot do.
std::optional<CZRVirtualHandleSettingData> ReadHandleSettings(const CZRCallerDocument& document,
                                                              const CZRVirtualHandleSettingData& device,
                                                              ZRProtocols supported);

// Takes over those of TimeOut, Retry and RetryInterval for which the document has a usable number.
void ReadTimeSettings(const CZRCallerDocument& document, CZRVirtualHandleSettingData& settings);

} // namespace zrcm
