#pragma once

#include <cstdint>

namespace zrcm::platform {

// Milliseconds since an arbitrary moment, unaffected by changes to the time of day. Wraps every 2^32 ms.
uint32_t GetTick();

} // namespace zrcm::platform
