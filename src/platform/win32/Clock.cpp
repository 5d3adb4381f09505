#include "platform/Clock.h"

#include <windows.h>

#include <mmsystem.h>

namespace zrcm::platform {

uint32_t GetTick()
{
    return timeGetTime();
}

} // namespace zrcm::platform
