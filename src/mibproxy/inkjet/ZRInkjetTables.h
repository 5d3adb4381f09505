// What the codes of an inkjet or dot-matrix reply stand for, and what a model's class says in their absence.

#pragma once

#include "mibproxy/ZRMIBRows.h"
#include "mibproxy/inkjet/ZRInkjetReply.h"

#include <span>

namespace zrcm {

// The inks of a text reply, in the order of their levels. Each is a bit of a cartridge's mask.
enum ZRInk : uint8_t {
    kBlackInk,
    kCyanInk,
    kMagentaInk,
    kYellowInk,
    kLightCyanInk,
    kLightMagentaInk,
    kSeventhInk, // its cartridge's code tells the colour
};

// Where the level of a tray is found. A code of 0 or less is the level itself.
inline constexpr int8_t kLevelA = 1;
inline constexpr int8_t kLevelB = 2;
inline constexpr int8_t kFirstSupplyLevel = 0x11;

inline constexpr uint8_t kBlackCartridge = 1;

struct ZRInkjetTray
{
    std::string_view name;
    ZRInputType type;
    int32_t capacity = kMIBUnknown; // in micrometres
    int8_t levelCode = kMIBUnknown;
};

struct ZRInkjetClass
{
    std::span<const ZRInkjetTray> trays;
    std::span<const ZRInkjetStatus::Cartridge> cartridges;
    int32_t technology = kInkjet;
};

inline constexpr int32_t kUnknownInkjetClass = 6;
inline constexpr int32_t kUnknownDotMatrixClass = 3;
ZRInkjetClass GetInkjetClass(int32_t modelClass);
ZRInkjetClass GetDotMatrixClass(int32_t modelClass);

ZRInkjetTray DescribeTray(const ZRInkjetStatus::Tray& entry);
std::string GetCartridgeName(uint8_t cartridgeCode);

// Name, colorant and RGB value of an ink: by its colour code, and by the code of its cartridge.
ZRMIBMarkerColor DescribeColor(uint8_t colorCode);
ZRMIBMarkerColor DescribeCartridgeColor(uint8_t cartridgeCode);

// Whether a colour code is one of the known ones, which alone count as shades of a colorant.
bool IsKnownColor(uint8_t colorCode);

} // namespace zrcm
