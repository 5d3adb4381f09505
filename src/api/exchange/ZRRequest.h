// Where the exchanges, which know threads and time-outs, meet the translator, which knows documents.

#pragma once

#include "api/device/ZRDeviceInfo.h"
#include "api/device/ZRRecvListener.h"

#include <zrcm/zrcm.h>

#include <memory>
#include <string>
#include <string_view>

namespace zrcm {

// The outcome of an exchange. There is a text only with ZR_OK.
struct ZRResponse
{
    int32_t status = ZR_OK;
    std::string text;
};

// The id on which a request came in, with its settings at that moment.
struct ZRRequestOrigin
{
    ZRDevicePtr device;
    int32_t id = 0;
    CZRVirtualHandleSettingData settings;
};

// One accepted request, with all that its response will need. Its operations are called at most once, in
// this order, one thread at a time, and during one turn of the device: no other exchange runs on the target
// from the first to the second. Discovery may still write to it, so both take the target's lock. Both may
// raise.
class IZRRequest
{
public:
    virtual ~IZRRequest() = default;

    // Readies the target (destination, protocol mask, values to send, stale results) and says what to run.
    virtual ZRFunctionCall Prepare() = 0;

    // After the function has ended well, reads the response from the target. The status is a failure when
    // the properties show that the device did not deliver after all.
    virtual ZRResponse BuildResponse() = 0;
};

// Any number of threads may use a translator at once.
class IZRRequestTranslator
{
public:
    virtual ~IZRRequestTranslator() = default;

    // Null for a request that is malformed, undefined, or impossible with the origin's route, protocols and
    // addresses. It must leave the target's properties alone, because another exchange may be running on
    // the device. The id's own earlier request has ended, unless one of the two is a status poll.
    virtual std::unique_ptr<IZRRequest> ParseRequest(std::string_view text,
                                                     const ZRRequestOrigin& origin) = 0;

    // The Capability document of a device, from what is already known of it.
    virtual std::string BuildCapabilityXml(const CZRDeviceInfo& device, bool extendInfo) = 0;
};

} // namespace zrcm
