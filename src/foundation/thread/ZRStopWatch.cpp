#include "foundation/thread/ZRStopWatch.h"

#include "platform/Clock.h"

#include <algorithm>

namespace zrcm {

uint32_t CZRStopWatch::Start()
{
    m_lastTick = GetTick();
    return m_lastTick;
}

void CZRStopWatch::Update()
{
    // The unsigned difference stays right when the tick wraps.
    const uint32_t now = GetTick();
    m_elapsed = std::max(static_cast<int32_t>(now - m_lastTick), 0);
    m_lastTick = now;
    m_remaining = m_remaining > m_elapsed ? m_remaining - m_elapsed : 0;
}

uint32_t CZRStopWatch::GetTick() const
{
    return platform::GetTick();
}

} // namespace zrcm
