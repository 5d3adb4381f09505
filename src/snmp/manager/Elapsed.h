#pragma once

#include "platform/Clock.h"

namespace zrcm::snmp {

// The time since its construction, also across a wrap of the system's clock.
class CElapsed
{
public:
    bool Exceeds(uint32_t milliseconds) const { return platform::GetTick() - m_start > milliseconds; }

private:
    uint32_t m_start = platform::GetTick();
};

} // namespace zrcm::snmp
