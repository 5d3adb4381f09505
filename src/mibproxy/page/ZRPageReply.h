// The reply of a page printer: "@QRL STATUS CODE=", a block of bytes in hex, and a line end.

#pragma once

#include "mibproxy/page/ZRPageFormat.h"

namespace zrcm {

// Bytes that a reply lacks are zero.
using ZRPageBlock = std::array<uint8_t, 256>;

// Levels are percentages, or one of these.
inline constexpr int8_t kLevelAbsent = -1;
inline constexpr int8_t kLevelUnknown = -2;

struct ZRPageStatus
{
    struct Tray
    {
        int8_t level = kLevelAbsent;
        int32_t capacity = 0; // in sheets
        ZRMIBMediaCodes media{};
    };

    uint16_t statusCode = 0;
    std::optional<int32_t> ramMegabytes;
    uint32_t pageCount = 0;
    std::array<Tray, kMaxPageTrays> trays;
    std::array<int8_t, kPagePartCount> levels{};
    bool hasDuplexUnit = false;
    bool hasExtraBin = false;
    // In tens of sheets; 0 for no such bin.
    int8_t faceDownCapacity = 0;
    int8_t faceUpCapacity = 0;
};

// Nothing unless the reply holds a format code, which is the block's first byte, and a status code.
std::optional<ZRPageBlock> DecodeHexReply(std::string_view reply);

ZRPageStatus ParsePageStatus(const ZRPageBlock& block, const ZRPageFormat& format);

} // namespace zrcm
