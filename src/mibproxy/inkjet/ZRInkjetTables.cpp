#include "mibproxy/inkjet/ZRInkjetTables.h"

#include "foundation/text/ZRString.h"
#include "mibproxy/ZRMIBCodeTable.h"

namespace zrcm {
namespace {

using Cartridge = ZRInkjetStatus::Cartridge;
using enum ZRInputType;

constexpr int32_t kMicrometersPerMillimeter = 1000;

constexpr ZRInkjetTray kManual = {"Manual", Manual};
constexpr ZRInkjetTray kManualFront = {"Manual feed front", Manual};
constexpr ZRInkjetTray kManualRear = {"Manual feed rear", Manual};
constexpr ZRInkjetTray kTractor = {"Tractor", FanFold};
constexpr ZRInkjetTray kTractorFront = {"Tractor front", FanFold};
constexpr ZRInkjetTray kTractorRear = {"Tractor rear", FanFold};
constexpr ZRInkjetTray kRoll = {"Roll", Roll};

// By tray code, from 1.
constexpr ZRInkjetTray kTrayCodes[] = {
    {"Auto sheet feeder", FixedTray},
    {"Sheet feeder bin1", FixedTray},
    {"Sheet feeder bin1", RemovableTray},
    {"Sheet feeder bin2", FixedTray},
    {"Sheet feeder bin2", RemovableTray},
    {"Sheet feeder bin3", FixedTray},
    {"Sheet feeder bin3", RemovableTray},
    kManualFront,
    kManualRear,
    kManual,
    kTractorFront,
    kTractorRear,
    kTractor,
    kRoll,
};

// By cartridge code.
constexpr std::string_view kCartridgeNames[] = {
    "Unknown",
    "Black Ink Cartridge",
    "Color Ink Cartridge",
    "Cyan Ink Cartridge",
    "Magenta Ink Cartridge",
    "Yellow Ink Cartridge",
    "Light Cyan Ink Cartridge",
    "Light Magenta Ink Cartridge",
    "Light Yellow Ink Cartridge",
    "Dark Yellow Ink Cartridge",
};

struct Color
{
    std::string_view name;
    ZRColorant colorant;
    int32_t rgb;
};

// By colour code.
constexpr Color kColors[] = {
    {"Black", ZRColorant::Black, 0x000000},         {"Cyan", ZRColorant::Cyan, 0x00FFFF},
    {"Magenta", ZRColorant::Magenta, 0xFF00FF},     {"Yellow", ZRColorant::Yellow, 0xFFFF00},
    {"Light Cyan", ZRColorant::Cyan, 0x80FFFF},     {"Light Magenta", ZRColorant::Magenta, 0xFF80FF},
    {"Light Yellow", ZRColorant::Yellow, 0xFFFF80}, {"Dark Yellow", ZRColorant::Yellow, 0x808000},
    {"Light Black", ZRColorant::Black, 0x000000},
};

// The cartridges from cyan to dark yellow are in the order of their colours.
constexpr ZRCodeRange kOneColorCartridges = {3, 9};
constexpr ZRCodeRange kExtraCartridges = {10, 15};
constexpr ZRCodeRange kExtraBlackCartridges = {10, 11};

// Cartridge code, colorant and ink mask.
constexpr Cartridge kBlackAndColor[] = {{1, 1, 0x01}, {2, 0, 0x0E}};
constexpr Cartridge kBlackAndPhotoColor[] = {{1, 1, 0x01}, {2, 0, 0x3E}};
constexpr Cartridge kAllInOne[] = {{2, 0, 0x0F}};
constexpr Cartridge kFourSingles[] = {{1, 1, 0x01}, {3, 2, 0x02}, {4, 3, 0x04}, {5, 4, 0x08}};
constexpr Cartridge kFourWithLights[] = {{1, 1, 0x01}, {3, 2, 0x12}, {4, 3, 0x24}, {5, 4, 0x08}};
constexpr Cartridge kSixSingles[] = {{1, 1, 0x01}, {3, 2, 0x02}, {4, 3, 0x04},
                                     {5, 4, 0x08}, {6, 2, 0x10}, {7, 3, 0x20}};

constexpr ZRInkjetTray kSmallFeeder[] = {{"Auto sheet feeder", FixedTray, 8000}};
constexpr ZRInkjetTray kLargeFeeder[] = {{"Auto sheet feeder", FixedTray, 9000}};
constexpr ZRInkjetTray kFeederAndTractor[] = {kLargeFeeder[0], kTractorRear};
constexpr ZRInkjetTray kSensedFeederAndTractor[] = {{"Auto sheet feeder", FixedTray, 9000, kLevelA},
                                                    kTractorRear};
constexpr ZRInkjetTray kTwoBins[] = {
    {"Sheet feeder bin1", RemovableTray, 25000, kLevelA},
    kManual,
    {"Sheet feeder bin2", RemovableTray, 25000, kLevelB},
};
constexpr ZRInkjetTray kRollAndManual[] = {kRoll, kManual};

constexpr ZRInkjetClass kPlainInkjet = {kSmallFeeder, kBlackAndColor};
constexpr ZRInkjetClass kPhotoInkjet = {kSmallFeeder, kBlackAndPhotoColor};

// The classes that differ from the plain one.
constexpr TZRCodeRow<ZRInkjetClass> kInkjetClasses[] = {
    {{2, 3}, {kLargeFeeder, kBlackAndColor}},
    {{5, 5}, {kFeederAndTractor, kBlackAndColor}},
    {{8, 8}, {kLargeFeeder, kBlackAndColor}},
    {{9, 9}, {kSensedFeederAndTractor, kFourSingles}},
    {{10, 13}, kPhotoInkjet},
    {{14, 14}, {kTwoBins, kFourWithLights}},
    {{20, 20}, {kSmallFeeder, kAllInOne}},
    {{21, 21}, kPhotoInkjet},
    {{22, 22}, {kRollAndManual, kSixSingles}},
    {{23, 25}, kPhotoInkjet},
};

constexpr ZRInkjetTray kAllPaths[] = {kTractorRear, kTractorFront, kManualRear, kManualFront};
constexpr ZRInkjetTray kAllPathsAndBin[] = {
    kTractorRear,
    kTractorFront,
    kManualRear,
    kManualFront,
    {"Sheet feeder bin1", FixedTray, 11000, kFirstSupplyLevel},
};
constexpr ZRInkjetTray kOneTractor[] = {kTractor, kManualRear, kManualFront};
constexpr ZRInkjetTray kOneTractorAndBin[] = {
    kTractor,
    kManualRear,
    kManualFront,
    {"Sheet feeder bin1", FixedTray, 20000, kFirstSupplyLevel},
};
constexpr ZRInkjetTray kTractorAndManual[] = {kTractor, kManual};
constexpr ZRInkjetTray kRearTractorAndFront[] = {kTractorRear, kManualFront};
constexpr ZRInkjetTray kTractorsOnly[] = {kTractorRear, kTractorFront};

constexpr ZRInkjetClass kPlainDotMatrix = {kAllPaths, {}, kImpact24Pin};

constexpr TZRCodeRow<ZRInkjetClass> kDotMatrixClasses[] = {
    {{2, 2}, {kOneTractor, {}, kImpact24Pin}},          {{3, 3}, {kTractorAndManual, {}, kImpact24Pin}},
    {{4, 4}, {kRearTractorAndFront, {}, kImpact24Pin}}, {{5, 5}, {kOneTractorAndBin, {}, kImpact24Pin}},
    {{6, 6}, {kAllPathsAndBin, {}, kImpact24Pin}},      {{7, 9}, {kAllPaths, {}, kImpact9Pin}},
    {{10, 10}, {kTractorsOnly, {}, kImpact9Pin}},
};

std::string Hex(uint8_t code)
{
    return std::string(ZRHexText({&code, 1}, true).View());
}

} // namespace

ZRInkjetClass GetInkjetClass(int32_t modelClass)
{
    return ZRValueByCode(kInkjetClasses, modelClass, kPlainInkjet);
}

ZRInkjetClass GetDotMatrixClass(int32_t modelClass)
{
    return ZRValueByCode(kDotMatrixClasses, modelClass, kPlainDotMatrix);
}

ZRInkjetTray DescribeTray(const ZRInkjetStatus::Tray& entry)
{
    if (entry.code == 0 || entry.code > std::size(kTrayCodes))
        return {"Unknown", Unknown};
    ZRInkjetTray tray = kTrayCodes[entry.code - 1];
    tray.capacity = entry.millimeters * (entry.millimeters > 0 ? kMicrometersPerMillimeter : 1);
    tray.levelCode = entry.levelCode;
    return tray;
}

std::string GetCartridgeName(uint8_t cartridgeCode)
{
    if (cartridgeCode < std::size(kCartridgeNames))
        return std::string(kCartridgeNames[cartridgeCode]);
    return "Extra " + Hex(cartridgeCode) + " Ink Cartridge";
}

bool IsKnownColor(uint8_t colorCode)
{
    return colorCode < std::size(kColors);
}

ZRMIBMarkerColor DescribeColor(uint8_t colorCode)
{
    if (!IsKnownColor(colorCode))
        return {.colorant = ZRColorant::Black, .name = "Extra Color " + Hex(colorCode)};
    const Color& color = kColors[colorCode];
    return {.colorant = color.colorant, .name = std::string(color.name), .rgb = color.rgb};
}

ZRMIBMarkerColor DescribeCartridgeColor(uint8_t cartridgeCode)
{
    if (kOneColorCartridges.Contains(cartridgeCode))
        return DescribeColor(static_cast<uint8_t>(cartridgeCode - kOneColorCartridges.first + kCyanInk));

    ZRMIBMarkerColor color;
    if (cartridgeCode == kBlackCartridge || kExtraBlackCartridges.Contains(cartridgeCode))
        color = DescribeColor(kBlackInk);
    if (kExtraCartridges.Contains(cartridgeCode))
        color.name = DescribeColor(cartridgeCode).name;
    return color;
}

} // namespace zrcm
