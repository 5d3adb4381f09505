#pragma once

#include <cstdint>

namespace zrcm::platform {

// Milliseconds since an arbitrary moment, unaffected by changes to the time of day. Wraps every 2^32 ms.
uint32_t GetTick();

// Lets the calling thread wait.
void Sleep(uint32_t milliseconds);

} // namespace zrcm::platform
