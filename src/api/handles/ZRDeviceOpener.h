#pragma once

#include "api/handles/ZRDeviceInfoCollection.h"

namespace zrcm {

class CZRCMApi;

// Takes a name to an id: resolves it, identifies the device and files it. The device is private until it
// is filed and no lock is held meanwhile, so one that does not answer holds up nobody else.
class CZRDeviceOpener
{
public:
    struct Opened
    {
        // The id, or the result code that says why there is no handle.
        int32_t result = ZR_ERROR_NOT_FOUND;
        ZRHandlePtr handle{};
    };

    CZRDeviceOpener(CZRCMApi& api, CZRThreadGroup& threads, CZRDeviceInfoCollection& collection)
        : m_api(api),
          m_threads(threads),
          m_collection(collection)
    {}

    // Blocks as ZRCreateDeviceHandle does, or until `stop` is requested. The name is UTF-8.
    Opened Open(std::string_view name, std::optional<std::string_view> settings,
                const CZRStopToken& stop) const;

private:
    ZRDevicePtr Resolve(std::string_view name, const CZRStopToken& stop) const;

    CZRCMApi& m_api;
    CZRThreadGroup& m_threads;
    CZRDeviceInfoCollection& m_collection;
};

} // namespace zrcm
