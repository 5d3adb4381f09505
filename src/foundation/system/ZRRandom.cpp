#include "foundation/system/ZRRandom.h"

#include "platform/Clock.h"

namespace zrcm {

// One step of a linear congruential generator, of which bits 16 to 30 are taken.
int32_t CZRRandom::GetRandom(uint32_t seed)
{
    constexpr uint32_t kMultiplier = 214013;
    constexpr uint32_t kIncrement = 2531011;
    return static_cast<int32_t>((seed * kMultiplier + kIncrement) >> 16 & 0x7FFF);
}

int32_t CZRRandom::GetRandom()
{
    return GetRandom(platform::GetTick());
}

} // namespace zrcm
