#include "foundation/bytes/ZRByteReader.h"
#include "foundation/text/ZRString.h"
#include "mibproxy/ZRMIBRows.h"
#include "mibproxy/inkjet/ZRInkjetReply.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr uint8_t kEndOfReply = '\f';
constexpr std::string_view kNotAvailable = "NA";
constexpr size_t kPairSize = 2;
constexpr int8_t kFull = 100;

// The "CD:" field: its type, then data whose size the type fixes. Positions count from the type.
constexpr uint8_t kLongCounterData = 1;
constexpr uint8_t kShortCounterData = 2;
constexpr uint8_t kLevelData = 3;
constexpr size_t kDataSizes[] = {0, 36, 28, 20};
constexpr size_t kCounterPosition = 8;
constexpr size_t kLevelAPosition = 8;
constexpr size_t kLevelBPosition = 16;
constexpr size_t kRamSizePosition = 18;

// A pair is read as far as it is hex; a bad one does not spoil the reply.
uint8_t HexPair(std::string_view text, size_t position = 0)
{
    const std::optional<uint8_t> high = ZRHexDigitValue(text[position]);
    return high ? static_cast<uint8_t>(*high << 4 | ZRHexDigitValue(text[position + 1]).value_or(0)) : 0;
}

int8_t SignedPair(std::string_view text, size_t position, int8_t notAvailable)
{
    return text.substr(position, kPairSize) == kNotAvailable ? notAvailable
                                                             : static_cast<int8_t>(HexPair(text, position));
}

int8_t Level(std::string_view text, size_t position, int8_t notAvailable)
{
    return std::min(SignedPair(text, position, notAvailable), kFull);
}

bool Accept(CZRByteReader& reader, std::string_view text)
{
    if (!ZRAsText(reader.GetRest()).starts_with(text))
        return false;
    reader.Skip(text.size());
    return true;
}

std::optional<uint8_t> ReadValue(CZRByteReader& reader)
{
    const std::string_view pair = reader.TakeText(kPairSize);
    if (Accept(reader, ";"))
        return HexPair(pair);
    reader.Fail();
    return std::nullopt;
}

struct ListForm
{
    size_t pairsPerItem;
    size_t maxItems;
    std::string_view separator;
};

template <class Item>
void ReadList(CZRByteReader& reader, const ListForm& form, std::vector<Item>& items,
              Item (*decode)(std::string_view))
{
    while (!Accept(reader, ";")) {
        const std::string_view item = reader.TakeText(form.pairsPerItem * kPairSize);
        if (!reader.IsOk())
            return;
        if (items.size() < form.maxItems)
            items.push_back(decode(item));
        Accept(reader, form.separator);
    }
}

uint8_t DecodeWarning(std::string_view item)
{
    return HexPair(item);
}

int8_t DecodeLevel(std::string_view item)
{
    return Level(item, 0, kMIBOther);
}

ZRInkjetStatus::Cartridge DecodeCartridge(std::string_view item)
{
    const uint8_t kind = HexPair(item);
    return {static_cast<uint8_t>(kind >> 4), static_cast<uint8_t>(kind & 0x0F), HexPair(item, kPairSize)};
}

ZRInkjetStatus::Tray DecodeTray(std::string_view item)
{
    return {HexPair(item), SignedPair(item, kPairSize, kMIBUnknown),
            SignedPair(item, 2 * kPairSize, kMIBUnknown)};
}

void ReadData(CZRByteReader& reader, ZRInkjetStatus& record)
{
    const uint8_t type = reader.GetRemaining() < kPairSize ? 0 : HexPair(ZRAsText(reader.GetRest()));
    if (type != kLongCounterData && type != kShortCounterData && type != kLevelData)
        return;
    const std::string_view data = reader.TakeText(kDataSizes[type]);
    if (!reader.IsOk())
        return;

    if (type == kLevelData) {
        record.levelA = Level(data, kLevelAPosition, kMIBUnknown);
        record.levelB = Level(data, kLevelBPosition, kMIBUnknown);
        record.ramMegabytes = HexPair(data, kRamSizePosition); // "NA" reads as 0
        return;
    }
    for (size_t pair = 0; pair < sizeof record.pageCount; ++pair)
        record.pageCount = record.pageCount << 8 | HexPair(data, kCounterPosition + pair * kPairSize);
}

// A field's name counts wherever it stands, also at the end of an unknown one.
void ReadField(CZRByteReader& reader, ZRInkjetStatus& record)
{
    if (Accept(reader, "ST:"))
        record.status = ReadValue(reader);
    else if (Accept(reader, "ER:"))
        record.error = ReadValue(reader);
    else if (Accept(reader, "TEC:"))
        record.markerTechnology = ReadValue(reader);
    else if (Accept(reader, "WR:"))
        ReadList(reader, {1, ZRInkjetStatus::kMaxWarnings, ","}, record.warnings, DecodeWarning);
    else if (Accept(reader, "IQ:"))
        ReadList(reader, {1, ZRInkjetStatus::kMaxInkLevels, ""}, record.inkLevels, DecodeLevel);
    else if (Accept(reader, "CR:"))
        ReadList(reader, {1, ZRInkjetStatus::kMaxSupplyLevels, ""}, record.supplyLevels, DecodeLevel);
    else if (Accept(reader, "INK:"))
        ReadList(reader, {2, ZRInkjetStatus::kMaxCartridges, ","}, record.cartridges, DecodeCartridge);
    else if (Accept(reader, "IG:"))
        ReadList(reader, {3, ZRInkjetStatus::kMaxTrays, ","}, record.trays, DecodeTray);
    else if (Accept(reader, "CD:"))
        ReadData(reader, record);
    else
        reader.Skip(1);
}

} // namespace

std::optional<ZRInkjetStatus> ParseTextStatus(std::string_view fields)
{
    ZRInkjetStatus record;
    CZRByteReader reader(ZRAsBytes(fields));
    while (reader.Peek().value_or(kEndOfReply) != kEndOfReply)
        ReadField(reader, record);
    if (!reader.IsOk())
        return std::nullopt;
    return record;
}

} // namespace zrcm
