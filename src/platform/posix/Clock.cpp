#include "platform/Clock.h"

#include <chrono>

namespace zrcm::platform {

uint32_t GetTick()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace zrcm::platform
