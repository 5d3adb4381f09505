#pragma once

#include <chrono>
#include <cstdint>

namespace zrcm {

// The moment at which a wait gives up. Several waits that share one time-out share one deadline.
using ZRDeadline = std::chrono::steady_clock::time_point;

inline ZRDeadline ZRDeadlineIn(uint32_t milliseconds)
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

} // namespace zrcm
