#pragma once

#include <cstdint>
#include <span>

namespace zrcm {

// The UTF-16 units of the double-byte Shift_JIS codes that share a lead byte; 0xFFFE where there is none.
struct PXP_ShiftJisRow
{
    static constexpr uint8_t kFirstTrail = 0x40;
    static constexpr uint8_t kLastTrail = 0xFC;

    uint8_t lead;
    char16_t units[kLastTrail - kFirstTrail + 1];
};

// The rows that hold any character, in the order of their lead bytes.
std::span<const PXP_ShiftJisRow> PXP_GetShiftJisRows();

} // namespace zrcm
