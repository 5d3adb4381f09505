#include "foundation/bytes/ZRByteReader.h"
#include "mibproxy/ZRMIBRows.h"
#include "mibproxy/inkjet/ZRInkjetReply.h"

#include <algorithm>

namespace zrcm {
namespace {

enum class RecordType : uint8_t {
    Status = 1,
    Error = 2,
    Warnings = 4,
    SupplyLevels = 5,
    Counter = 10,
    Inks = 15,
    Trays = 16,
    MarkerTechnology = 17,
};

// Type, length and one byte. Less than this after the last record is padding.
constexpr size_t kMinRecordSize = 3;
constexpr size_t kItemSize = 3;

constexpr uint8_t kPageCounter = 2;
constexpr size_t kCounterPosition = 4;

constexpr uint8_t kNoLevel = 'n';
constexpr uint8_t kUnknownTrayValue = 'N';
constexpr int8_t kFull = 100;

constexpr uint8_t kColorCartridge = 2;
constexpr uint8_t kFirstMultiInkCartridge = 64;

// Calls visit(type, reader of the data) for each record until it answers false. False when the lengths
// that were met do not add up.
bool ForEachRecord(std::string_view body, auto visit)
{
    CZRByteReader reader(ZRAsBytes(body));
    if (const size_t length = reader.ReadU16(ZRByteOrder::Little); length != reader.GetRemaining())
        return false;
    while (reader.GetRemaining() >= kMinRecordSize) {
        const auto type = static_cast<RecordType>(reader.ReadU8());
        CZRByteReader data = reader.TakeReader(reader.ReadU8());
        if (data.IsOk() && !visit(type, data))
            break;
    }
    return reader.IsOk();
}

int8_t ReadSigned(CZRByteReader& data, uint8_t mark, int8_t meaning)
{
    const uint8_t byte = data.ReadU8();
    return byte == mark ? meaning : static_cast<int8_t>(byte);
}

void ReadValue(CZRByteReader& data, std::optional<uint8_t>& value)
{
    if (!data.AtEnd())
        value = data.ReadU8();
}

void ReadWarnings(CZRByteReader& data, ZRInkjetStatus& record)
{
    if (const ZRBytesView codes = data.TakeRest(); codes.size() <= ZRInkjetStatus::kMaxWarnings)
        record.warnings.assign(codes.begin(), codes.end());
}

void ReadSupplyLevels(CZRByteReader& data, ZRInkjetStatus& record)
{
    if (data.GetRemaining() > ZRInkjetStatus::kMaxSupplyLevels)
        return;
    record.supplyLevels.clear();
    while (!data.AtEnd())
        record.supplyLevels.push_back(std::min(ReadSigned(data, kNoLevel, kMIBOther), kFull));
}

void ReadCounter(CZRByteReader& data, ZRInkjetStatus& record)
{
    const uint8_t counter = data.ReadU8();
    data.Seek(kCounterPosition);
    const uint32_t count = data.ReadU32();
    if (counter == kPageCounter && data.IsOk())
        record.pageCount = count;
}

void ReadInks(CZRByteReader& data, ZRInkjetStatus& record)
{
    const size_t itemSize = data.ReadU8();
    if (itemSize < kItemSize || data.GetRemaining() > ZRInkjetStatus::kMaxInkItems * itemSize)
        return;

    std::vector<ZRInkjetStatus::InkItem>& items = record.inkItems;
    items.clear();
    uint8_t cartridgeNumber = 0;
    while (data.GetRemaining() >= itemSize) {
        CZRByteReader fields = data.TakeReader(itemSize);
        ZRInkjetStatus::InkItem item{fields.ReadU8(), fields.ReadU8(),
                                     ReadSigned(fields, kNoLevel, kMIBOther)};
        if (items.empty() || item.HasCartridgeToItself() || item.cartridgeCode != items.back().cartridgeCode)
            ++cartridgeNumber;
        item.cartridgeNumber = cartridgeNumber;
        items.push_back(item);
    }
}

void ReadTrays(CZRByteReader& data, ZRInkjetStatus& record)
{
    if (data.GetRemaining() > ZRInkjetStatus::kMaxTrays * kItemSize)
        return;
    record.trays.clear();
    while (data.GetRemaining() >= kItemSize) {
        record.trays.push_back({data.ReadU8(), ReadSigned(data, kUnknownTrayValue, kMIBUnknown),
                                ReadSigned(data, kUnknownTrayValue, kMIBUnknown)});
    }
}

// A record that is too short or too long for its type is passed over.
void ReadRecord(RecordType type, CZRByteReader& data, ZRInkjetStatus& record)
{
    switch (type) {
    case RecordType::Status: return ReadValue(data, record.status);
    case RecordType::Error: return ReadValue(data, record.error);
    case RecordType::Warnings: return ReadWarnings(data, record);
    case RecordType::SupplyLevels: return ReadSupplyLevels(data, record);
    case RecordType::Counter: return ReadCounter(data, record);
    case RecordType::Inks: return ReadInks(data, record);
    case RecordType::Trays: return ReadTrays(data, record);
    case RecordType::MarkerTechnology: return ReadValue(data, record.markerTechnology);
    }
}

} // namespace

bool ZRInkjetStatus::InkItem::HasCartridgeToItself() const
{
    return cartridgeCode != kColorCartridge && cartridgeCode < kFirstMultiInkCartridge;
}

std::optional<ZRInkjetStatus> ParseBinaryStatus(std::string_view body)
{
    ZRInkjetStatus record{.isBinary = true};
    const bool sound = ForEachRecord(body, [&](RecordType type, CZRByteReader& data) {
        ReadRecord(type, data, record);
        return true;
    });
    if (!sound)
        return std::nullopt;
    return record;
}

std::optional<bool> ReportsInk(std::string_view reply)
{
    if (reply.starts_with(kTextReplyPrefix))
        return reply.find("IQ:") != reply.npos;
    if (!reply.starts_with(kBinaryReplyPrefix))
        return std::nullopt;

    bool found = false;
    const bool sound =
        ForEachRecord(reply.substr(kBinaryReplyPrefix.size()), [&](RecordType type, CZRByteReader&) {
            found = type == RecordType::Inks;
            return !found;
        });
    if (!sound)
        return std::nullopt;
    return found;
}

} // namespace zrcm
