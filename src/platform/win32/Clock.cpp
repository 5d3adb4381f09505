#include "platform/Clock.h"

#include <windows.h>

#include <mmsystem.h>

namespace zrcm::platform {

uint32_t GetTick()
{
    return timeGetTime();
}

void Sleep(uint32_t milliseconds)
{
    ::Sleep(milliseconds);
}

} // namespace zrcm::platform
