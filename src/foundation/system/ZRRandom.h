#pragma once

#include <cstdint>

namespace zrcm {

// Numbers from 0 to 32767 for transaction ids and MIME boundaries; not for secrets. Each is a function of
// its seed alone, and the host program's own generator is left untouched.
class CZRRandom
{
public:
    static int32_t GetRandom(uint32_t seed);
    // Seeded by the clock, so two calls in one millisecond agree.
    static int32_t GetRandom();
};

} // namespace zrcm
