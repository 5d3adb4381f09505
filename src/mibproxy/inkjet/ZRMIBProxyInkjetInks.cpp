// Cartridges, colorants and inks. A text reply lists cartridges and, apart from them, the levels of up to
// seven fixed inks; a binary reply lists inks, each with its cartridge.

#include "mibproxy/inkjet/ZRMIBProxyInkjet.h"

#include <algorithm>
#include <bitset>

namespace zrcm {
namespace {

using InkItem = ZRInkjetStatus::InkItem;

constexpr int32_t kFull = 100;

// The tonality of a colorant with one shade: ink, or none. Each further shade adds one.
constexpr uint8_t kOneShade = 2;

constexpr uint8_t kLightYellowCartridge = 8;
constexpr uint8_t kDarkYellowCartridge = 9;

bool Holds(uint8_t inks, size_t ink)
{
    return (inks >> ink & 1) != 0;
}

// From 1; 0 when no cartridge holds the ink.
size_t FindCartridgeNumber(std::span<const ZRInkjetStatus::Cartridge> cartridges, ZRInk ink)
{
    const auto holder =
        std::ranges::find_if(cartridges, [&](const auto& row) { return Holds(row.inks, ink); });
    return holder == cartridges.end() ? 0 : holder - cartridges.begin() + 1;
}

// The tables keep their size, but a later reply may list less than the first did.
template <class Rows>
auto RowOrBlank(const Rows& rows, size_t index)
{
    return index < rows.size() ? rows[index] : typename Rows::value_type();
}

// Cartridges of one kind are told apart by a number.
std::string NameCartridge(uint8_t code, ptrdiff_t countOfKind, ptrdiff_t ordinal)
{
    return GetCartridgeName(code) + (countOfKind > 1 ? " #" + std::to_string(ordinal) : "");
}

} // namespace

void CZRMIBProxyInkjet::CountInks()
{
    if (m_status.isBinary && !m_class) {
        m_suppliesCount = m_status.inkItems.back().cartridgeNumber;
        m_inkCount = m_status.inkItems.size();
        ComputeBinaryTonality();
    } else {
        m_suppliesCount = GetCartridges().size();
        m_inkCount = m_status.inkLevels.size();
        ComputeTextTonality();
    }
}

void CZRMIBProxyInkjet::ComputeTextTonality()
{
    const auto has = [&](ZRInk ink) { return FindCartridgeNumber(GetCartridges(), ink) != 0; };
    const auto isBlack = [](uint8_t code) {
        return DescribeCartridgeColor(code).colorant == ZRColorant::Black;
    };
    const auto shades = [](bool first, bool second) -> uint8_t {
        return first ? kOneShade + (second ? 1 : 0) : 0;
    };

    const uint8_t black = GetCartridgeCodeOf(kBlackInk);
    const uint8_t seventh = has(kSeventhInk) ? GetCartridgeCodeOf(kSeventhInk) : 0;
    m_tonality = {
        shades(has(kBlackInk) && isBlack(black), isBlack(seventh) && seventh != black),
        shades(has(kCyanInk), has(kLightCyanInk)),
        shades(has(kMagentaInk), has(kLightMagentaInk)),
        shades(has(kYellowInk), seventh == kLightYellowCartridge || seventh == kDarkYellowCartridge),
    };
}

void CZRMIBProxyInkjet::ComputeBinaryTonality()
{
    std::bitset<256> counted;
    for (const InkItem& item : m_status.inkItems) {
        if (!IsKnownColor(item.colorCode) || counted[item.colorCode])
            continue;
        counted.set(item.colorCode);
        uint8_t& tonality = m_tonality.at(static_cast<size_t>(*DescribeColor(item.colorCode).colorant) - 1);
        tonality = tonality == 0 ? kOneShade : tonality + 1;
    }
}

size_t CZRMIBProxyInkjet::GetColorantCount() const
{
    return m_hasInk ? std::min(m_inkCount, m_tonality.size()) : 1;
}

std::span<const ZRInkjetStatus::Cartridge> CZRMIBProxyInkjet::GetCartridges() const
{
    return m_class ? m_class->cartridges : m_status.cartridges;
}

// The reply's word holds even for a printer whose cartridges come from its class. 0 stands for unknown.
uint8_t CZRMIBProxyInkjet::GetCartridgeCodeOf(ZRInk ink) const
{
    if (const size_t number = FindCartridgeNumber(m_status.cartridges, ink))
        return m_status.cartridges[number - 1].code;
    return ink == kBlackInk && FindCartridgeNumber(GetCartridges(), ink) != 0 ? kBlackCartridge : 0;
}

std::vector<ZRMIBSupply> CZRMIBProxyInkjet::GetPrtMarkerSupplies() const
{
    std::vector<ZRMIBSupply> rows(m_suppliesCount);
    for (size_t index = 0; index < rows.size(); ++index)
        rows[index] = m_status.isBinary ? GetBinarySupply(index) : GetTextSupply(index);
    return rows;
}

ZRMIBSupply CZRMIBProxyInkjet::GetTextSupply(size_t index) const
{
    const std::span<const Cartridge> cartridges = GetCartridges();
    const Cartridge cartridge = RowOrBlank(cartridges, index);
    const auto countOfKind = [&](size_t among) {
        return std::ranges::count(cartridges.first(std::min(among, cartridges.size())), cartridge.code,
                                  &Cartridge::code);
    };

    int32_t level = kFull;
    for (size_t ink = 0; ink < m_status.inkLevels.size(); ++ink) {
        if (Holds(cartridge.inks, ink))
            level = std::min<int32_t>(level, m_status.inkLevels[ink]);
    }
    return {ZRSupplyType::InkCartridge, static_cast<ZRColorant>(cartridge.colorant),
            NameCartridge(cartridge.code, countOfKind(cartridges.size()), countOfKind(index + 1)), level};
}

ZRMIBSupply CZRMIBProxyInkjet::GetBinarySupply(size_t index) const
{
    // The inks of a reply cannot be matched with the cartridges of a class.
    if (m_class)
        return {.type = ZRSupplyType::InkCartridge,
                .description = GetCartridgeName(GetCartridges()[index].code)};

    const std::vector<InkItem>& items = m_status.inkItems;
    ZRMIBSupply supply{ZRSupplyType::InkCartridge, ZRColorant::None, GetCartridgeName(kBlackCartridge),
                       kFull};
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (item->cartridgeNumber != index + 1)
            continue;
        supply.level = std::min<int32_t>(*supply.level, item->level);
        supply.description = GetCartridgeName(item->cartridgeCode);
        if (!item->HasCartridgeToItself())
            continue;
        const auto countOfKind = [&](auto end) {
            return std::ranges::count(items.begin(), end, item->cartridgeCode, &InkItem::cartridgeCode);
        };
        supply.colorant = DescribeColor(item->colorCode).colorant;
        supply.description =
            NameCartridge(item->cartridgeCode, countOfKind(items.end()), countOfKind(item + 1));
    }
    return supply;
}

std::vector<ZRMIBColorant> CZRMIBProxyInkjet::GetPrtMarkerColorant() const
{
    if (!m_hasInk)
        return {{"unknown", kOneShade}};

    // Without black the rows begin at cyan, and a fourth is left blank.
    std::vector<ZRMIBColorant> rows;
    for (size_t index = m_tonality.front() == 0 ? 1 : 0; index < m_tonality.size(); ++index)
        rows.push_back({GetColorantName(static_cast<ZRColorant>(index + 1)), m_tonality[index]});
    rows.resize(GetColorantCount());
    return rows;
}

std::vector<ZRMIBMarkerColor> CZRMIBProxyInkjet::GetPrtMarkerColor() const
{
    std::vector<ZRMIBMarkerColor> rows(m_inkCount);
    for (size_t index = 0; index < rows.size(); ++index)
        rows[index] = m_status.isBinary ? GetBinaryColor(index) : GetTextColor(static_cast<ZRInk>(index));
    return rows;
}

ZRMIBMarkerColor CZRMIBProxyInkjet::GetTextColor(ZRInk ink) const
{
    // The first six inks are the first six colours, but there are several kinds of black.
    ZRMIBMarkerColor color;
    if (ink < kSeventhInk)
        color = DescribeColor(ink);
    if (ink == kBlackInk)
        color.name = DescribeCartridgeColor(GetCartridgeCodeOf(ink)).name;
    if (ink == kSeventhInk)
        color = DescribeCartridgeColor(GetCartridgeCodeOf(ink));
    color.suppliesIndex = static_cast<int32_t>(FindCartridgeNumber(GetCartridges(), ink));
    return color;
}

ZRMIBMarkerColor CZRMIBProxyInkjet::GetBinaryColor(size_t index) const
{
    if (m_class || index >= m_status.inkItems.size())
        return {};
    ZRMIBMarkerColor color = DescribeColor(m_status.inkItems[index].colorCode);
    color.suppliesIndex = m_status.inkItems[index].cartridgeNumber;
    return color;
}

} // namespace zrcm
