#include "xml/parser/PXP_EncodeTranslater.h"

#include <gtest/gtest.h>

#include <utility>

namespace zrcm {
namespace {

constexpr uint16_t kUnmapped = 0xFFFE;

TEST(ShiftJis, IsJisX0208WithTheNecRowAndSmallRomanNumerals)
{
    constexpr std::pair<uint16_t, uint16_t> kCodes[] = {
        {0x005C, 0x005C}, {0x007E, 0x007E}, {0x00A1, 0xFF61}, {0x00DF, 0xFF9F}, {0x8140, 0x3000},
        {0x815F, 0xFF3C}, {0x8160, 0x301C}, {0x8161, 0x2016}, {0x817C, 0x2212}, {0x8191, 0x00A2},
        {0x8192, 0x00A3}, {0x81CA, 0x00AC}, {0x8740, 0x2460}, {0x879B, 0x22C2}, {0x879C, 0x22C3},
        {0xEAA4, 0x7199}, {0xFA40, 0x2170}, {0xFA49, 0x2179},
    };
    for (const auto& [code, unit] : kCodes)
        EXPECT_EQ(PXP_EncodeTranslater::SjisToUnicode(code), unit) << std::hex << code;
    constexpr uint16_t kUnmappedCodes[] = {0x80,   0xA0,   0xFD,   0x813F, 0x817F, 0x81FD,
                                           0x875E, 0x8776, 0xED40, 0xF040, 0xFA4A};
    for (const uint16_t code : kUnmappedCodes)
        EXPECT_EQ(PXP_EncodeTranslater::SjisToUnicode(code), kUnmapped) << std::hex << code;

    int mapped = 0;
    for (uint32_t code = 0; code <= UINT16_MAX; ++code)
        mapped += PXP_EncodeTranslater::SjisToUnicode(static_cast<uint16_t>(code)) != kUnmapped;
    EXPECT_EQ(mapped, 191 + 6972);
}

TEST(EucJp, FoldsRowsAndCellsIntoShiftJis)
{
    constexpr std::pair<uint16_t, uint16_t> kCodes[] = {
        {0x0041, 0x0041},    {0x8EB1, 0x00B1},    {0xA1A1, 0x8140},    {0xA1DF, 0x817E},
        {0xA1E0, 0x8180},    {0xA2A1, 0x819F},    {0xDEFE, 0x9FFC},    {0xDFA1, 0xE040},
        {0x8EE0, kUnmapped}, {0xA141, kUnmapped}, {0x00B1, kUnmapped},
    };
    for (const auto& [euc, sjis] : kCodes)
        EXPECT_EQ(PXP_EncodeTranslater::EucJpToSjis(euc), sjis) << std::hex << euc;
}

} // namespace
} // namespace zrcm
