/*
 * Holds the constant tables that say where each generation of page printers puts its values in a
 * reply, and which output bins a model class has. GetPageFormat maps a format code to a layout,
 * whose offsets then serve to pick values out of the decoded reply. Small helpers build the field
 * descriptions, and some layouts are derived from others at compile time. What the lookups return
 * refers to static data.
 */
#include "mibproxy/page/ZRPageFormat.h"

#include "mibproxy/ZRMIBCodeTable.h"

namespace zrcm {
namespace {

using Format = ZRPageFormat;

// The four names left out stay empty, like the blank ones. The formats with this list place levels
// only for black toner and the photoconductor.
constexpr ZRPagePartNames kMonochromeNames = {"ET Cartridge", "", "", "", "", "", "Photoconductor"};
constexpr ZRPagePartNames kTonerNames = {"K Toner",   "C Toner",         "M Toner",       "Y Toner",
                                         "Fuser Oil", "Waste Toner Box", "Photoconductor"};
constexpr ZRPagePartNames kCartridgeNames = {"K Toner Cartridge",
                                             "C Toner Cartridge",
                                             "M Toner Cartridge",
                                             "Y Toner Cartridge",
                                             "Fuser Oil",
                                             "Waste Toner Box",
                                             "Opc",
                                             "K Opc",
                                             "C Opc",
                                             "M Opc",
                                             "Y Opc"};

constexpr ZRMIBOutput kShortNamedBins[] = {kFaceDownBin, kFaceUpBin};
constexpr ZRMIBOutput kLongNamedBins[] = {{"Face-down Tray", ZROutputFace::Down},
                                          {"Face-up Tray", ZROutputFace::Up}};

constexpr Format::Number Word(Format::Offset offset)
{
    return {offset, 2};
}

// The byte counts tens of sheets, so 25 at the offset reads as 250.
constexpr Format::Number Tens(Format::Offset offset)
{
    return {offset, 1, 10};
}

// Mask and value are the same, so the other bits of the byte don't matter: Bit(45, 0x04) holds for
// 0x0C and not for 0x08.
constexpr Format::Flag Bit(Format::Offset offset, uint8_t mask)
{
    return {offset, mask, mask};
}

// Compares the whole byte, so a 3 doesn't count as set although its lowest bit is.
constexpr Format::Flag IsOne(Format::Offset offset)
{
    return {offset, 0xFF, 1};
}

// Level, capacity, paper size and paper type in four bytes in a row.
constexpr Format::Tray PackedTray(Format::Offset offset)
{
    // The sum is an int, and without the cast the braces below would refuse to narrow it to an
    // Offset.
    const auto at = [&](int step) { return static_cast<Format::Offset>(offset + step); };
    // PackedTray(20) finds the level at 20, the capacity at 21, the paper size at 22 and the type
    // at 23, so the next tray can start at 24.
    return {offset, Tens(at(1)), at(2), at(3)};
}

// Takes the format by value, so the one it starts from stays as it is and only the copy changes.
constexpr Format Changed(Format format, auto change)
{
    change(format);
    return format;
}

constexpr Format kUnknownFormat = {.pPartNames = &kMonochromeNames, .photoconductorIsBlack = true};

constexpr Format kFormat02 = {
    .ramSize = {46, 1},
    .trays = {{{30, Word(33), 39}, {31, Word(35), 40}, {32, Word(37), 41}, {47, Word(48), 50}}},
    .levels = {28, 0, 0, 0, 0, 0, 29},
    .pPartNames = &kMonochromeNames,
    .photoconductorIsBlack = true,
};

// Format 02 without its fourth tray. An emptied tray has offset 0 for its level and so reads as
// absent.
constexpr Format kFormat01 = Changed(kFormat02, [](Format& format) { format.trays[3] = {}; });

constexpr Format kFormat11 = {
    .ramSize = Word(4),
    .pageCount = {20, 4},
    .trays = {{{30, Word(33), 39},
               {31, Word(35), 40},
               {32, Word(37), 41},
               {47, Word(48), 50},
               {11, Word(12), 14}}},
    .levels = {28, 8, 7, 6, 10, 9, 29},
    .pPartNames = &kTonerNames,
};

constexpr Format kFormat21 = {
    .ramSize = Word(4),
    .pageCount = {20, 4},
    .trays = {{{30, Word(33), 39, 6},
               {31, Word(35), 40, 7},
               {32, Word(37), 41, 8},
               {47, Word(48), 50, 9},
               {11, Word(12), 14, 10},
               {15, Word(16), 18, 19}}},
    .levels = {28, 0, 0, 0, 0, 0, 29},
    .duplexUnit = IsOne(42),
    .pPartNames = &kMonochromeNames,
};

// Keeps the offsets of format 21, so black toner and the photoconductor are still the only levels,
// although the new name list covers more parts.
constexpr Format kFormat22 = Changed(kFormat21, [](Format& format) {
    format.extraBin = IsOne(24);
    format.pPartNames = &kCartridgeNames;
    format.bins = kShortNamedBins;
    format.reportsSurplusBin = true;
});

constexpr Format kFormat31 = {
    .ramSize = Word(4),
    .pageCount = {20, 4},
    .trays = {{{30, Word(33), 39, 16},
               {31, Word(35), 40, 17},
               {32, Word(37), 41, 18},
               {47, Word(48), 50, 46},
               {11, Word(12), 14, 42}}},
    .levels = {28, 8, 7, 6, 10, 9, 29},
    .duplexUnit = Bit(45, 0x04),
    .pPartNames = &kCartridgeNames,
};

constexpr Format kFormat32 = Changed(kFormat31, [](Format& format) { format.trays[4] = {}; });

// Its paper codes lie in the stretch of the reply that is not hex.
constexpr Format kFormat51 = {
    .ramSize = Word(95),
    .pageCount = {52, 3},
    .trays = {{{73, Tens(103)}, {74, Tens(104)}, {75, Tens(105)}, {76, Tens(106)}}},
    .levels = {63, 62, 61, 60, 66, 65, 64},
    .duplexUnit = Bit(111, 0x01),
    .pPartNames = &kTonerNames,
    .toners = Format::Toners::Present,
    .skipsAbsentTrays = true,
    .faceDownCapacity = 108,
    .faceUpCapacity = 109,
};

constexpr Format kFormat61 = {
    .ramSize = Word(4),
    .pageCount = {40, 4},
    .trays = {PackedTray(20), PackedTray(24), PackedTray(28), PackedTray(32), PackedTray(36)},
    .levels = {10, 11, 12, 13, 15, 14, 16},
    .duplexUnit = Bit(48, 0x10),
    .extraBin = Bit(48, 0x80),
    .pPartNames = &kCartridgeNames,
    .toners = Format::Toners::WithKnownLevel,
    .bins = kShortNamedBins,
    .reportsSurplusBin = true,
};

// Has an offset for each of the eleven parts, with the photoconductors of the single colors at 23
// to 26.
constexpr Format kFormat91 = {
    .ramSize = Word(4),
    .pageCount = {47, 4},
    .trays = {PackedTray(27), PackedTray(31), PackedTray(35), PackedTray(39), PackedTray(43)},
    .levels = {16, 17, 18, 19, 21, 20, 22, 23, 24, 25, 26},
    .duplexUnit = Bit(55, 0x10),
    .extraBin = Bit(55, 0x80),
    .pPartNames = &kCartridgeNames,
    .toners = Format::Toners::WithKnownLevel,
    .bins = kLongNamedBins,
};

// Codes 0x62 and 0x63 share the layout of 0x61, and 0x92 that of 0x91.
constexpr TZRCodeRow<const Format*> kFormats[] = {
    {{0x01, 0x01}, &kFormat01}, {{0x02, 0x02}, &kFormat02}, {{0x11, 0x11}, &kFormat11},
    {{0x21, 0x21}, &kFormat21}, {{0x22, 0x22}, &kFormat22}, {{0x31, 0x31}, &kFormat31},
    {{0x32, 0x32}, &kFormat32}, {{0x51, 0x51}, &kFormat51}, {{0x61, 0x63}, &kFormat61},
    {{0x91, 0x92}, &kFormat91},
};

template <int32_t Capacity>
constexpr ZRMIBOutput kOneBin[1] = {{"Output Tray", ZROutputFace::Down, Capacity}};

template <int32_t FaceDown, int32_t FaceUp>
constexpr ZRMIBOutput kTwoBins[2] = {{kFaceDownBin.name, kFaceDownBin.face, FaceDown},
                                     {kFaceUpBin.name, kFaceUpBin.face, FaceUp}};

} // namespace

// A code without a row, 0 included, gets the unknown format, so callers need no check before they
// use the reference.
const ZRPageFormat& GetPageFormat(uint8_t code)
{
    return *ZRValueByCode(kFormats, code, &kUnknownFormat);
}

// Goes by address, not by content, so pass on the reference from GetPageFormat. A copy of the
// unknown format would count as known.
bool IsKnownPageFormat(const ZRPageFormat& format)
{
    return &format != &kUnknownFormat;
}

std::span<const ZRMIBOutput> GetPageClassBins(int32_t modelClass)
{
    // Class 12 takes only the first of two bins, the face-down one with 200 sheets. The spans view
    // arrays with static storage, so they can be returned and kept.
    static constexpr TZRCodeRow<std::span<const ZRMIBOutput>> kClassBins[] = {
        {{1, 1}, kOneBin<100>},
        {{2, 2}, kOneBin<250>},
        {{3, 3}, kOneBin<500>},
        {{4, 4}, kOneBin<100>},
        {{5, 5}, kOneBin<250>},
        {{6, 6}, kOneBin<500>},
        {{7, 7}, kOneBin<250>},
        {{8, 9}, kTwoBins<100, 20>},
        {{10, 10}, kOneBin<250>},
        {{11, 11}, kTwoBins<250, 150>},
        {{12, 12}, std::span(kTwoBins<200, 0>).first(1)},
        {{13, 13}, kOneBin<500>},
        {{14, 14}, kTwoBins<250, 40>},
    };
    // Classes without a row, such as kUnknownPageClass, get one face-down tray of unknown
    // capacity.
    return ZRValueByCode(kClassBins, modelClass, kOneBin<kMIBUnknown>);
}

} // namespace zrcm
