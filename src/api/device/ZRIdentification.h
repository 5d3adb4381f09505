#pragma once

#include "api/common/ZRStop.h"

namespace zrcm {

class CZRDeviceInfo;

// Asks a device who it is, notes the protocols it answers in, and says whether there was any. With
// `extendInfo` it is also asked for its location and media paths. Blocks until the device has answered,
// its TimeOut has passed or `stop` is requested; on the pump's thread it can only time out.
bool IdentifyDevice(CZRDeviceInfo& device, bool extendInfo, const CZRStopToken& stop);

} // namespace zrcm
