#include "foundation/trace/ZRLogPacket.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/bytes/ZRByteWriter.h"
#include "foundation/error/ZROperation.h"
#include "foundation/value/ZRDateTime.h"

#include <array>
#include <limits>

namespace zrcm {
namespace {

constexpr auto kOrder = ZRByteOrder::Little;
constexpr size_t kLengthOffset = 2;
constexpr size_t kFlagsOffset = 14;
constexpr uint32_t kFlagCount = 16;
constexpr size_t kLongestHeaderText = 255;

// Writes a length of the given type and the text. False when the text is too long for it.
template <class Length>
bool WriteCounted(CZRByteWriter& writer, std::string_view text)
{
    if (text.size() > std::numeric_limits<Length>::max())
        return false;
    writer.Write(static_cast<Length>(text.size()), kOrder);
    writer.WriteText(text);
    return true;
}

template <class Length>
bool WriteRequired(CZRByteWriter& writer, std::string_view text)
{
    return !text.empty() && WriteCounted<Length>(writer, text);
}

template <class Length>
std::string_view ReadCounted(CZRByteReader& reader)
{
    return reader.TakeText(reader.Read<Length>(kOrder));
}

// A record for which there is no memory is one that cannot be built, and no cause for an exception.
bool Build(const auto& builder)
{
    bool built = false;
    ZRTry(kStdModule, [&] { built = builder(); });
    return built;
}

template <class Value>
std::optional<Value> IfRead(const CZRByteReader& reader, const Value& value)
{
    return reader.IsOk() ? std::optional(value) : std::nullopt;
}

ZRLogTrace ReadKindAndLevel(CZRByteReader& data)
{
    return {static_cast<ZRTraceKind>(data.ReadU8()), data.ReadU8()};
}

ZRLogTrace ReadUpToBlock(CZRByteReader& data)
{
    ZRLogTrace trace = ReadKindAndLevel(data);
    trace.block = ReadCounted<uint16_t>(data);
    return trace;
}

} // namespace

bool CZRLogPacket::Create(ZRLogKind kind, const ZRLogOrigin& origin, ZRBytesView data)
{
    return m_record.empty() && Build([&] {
               CZRByteWriter record;
               record.WriteU16(static_cast<uint16_t>(kind), kOrder);
               record.WriteU32(0); // The length, once it is known.
               record.Write(origin.timeStamp, kOrder);
               record.WriteU16(0); // No flags.
               record.WriteU32(origin.processId, kOrder);
               record.WriteU32(origin.threadId, kOrder);
               WriteCounted<uint8_t>(record, origin.moduleName.substr(0, kLongestHeaderText));
               WriteCounted<uint8_t>(record, origin.fileName.substr(0, kLongestHeaderText));
               record.WriteU16(origin.line, kOrder);
               if (!WriteCounted<uint16_t>(record, ZRAsText(data)))
                   return false;
               record.Patch(kLengthOffset, static_cast<uint32_t>(record.GetSize()), kOrder);
               m_record = record.TakeBytes();
               return true;
           });
}

bool CZRLogPacket::BuildStartRecord(const ZRLogOrigin& origin, const ZRLogStart& start)
{
    return Build([&] {
        CZRByteWriter data;
        return WriteRequired<uint8_t>(data, start.firstText) &&
               WriteRequired<uint16_t>(data, start.executablePath) &&
               WriteRequired<uint8_t>(data, start.secondText) &&
               WriteCounted<uint16_t>(data, start.thirdText) &&
               Create(ZRLogKind::Start, origin, data.GetBytes());
    });
}

bool CZRLogPacket::BuildRecord(const ZRLogOrigin& origin, const ZRLogTrace& trace)
{
    return Build([&] {
        CZRByteWriter data;
        data.WriteU8(static_cast<uint8_t>(trace.kind));
        data.WriteU8(trace.level);
        return WriteRequired<uint16_t>(data, trace.block) &&
               (!trace.secondText || WriteRequired<uint16_t>(data, *trace.secondText)) &&
               Create(ZRLogKind::Trace, origin, data.GetBytes());
    });
}

bool CZRLogPacket::BuildBinaryRecord(const ZRLogOrigin& origin, ZRTraceKind kind, uint8_t level,
                                     ZRBytesView bytes)
{
    return BuildRecord(origin, {kind, level, ZRAsText(bytes)});
}

bool CZRLogPacket::BuildValueRecord(uint16_t value)
{
    CZRDateTime now;
    now.SetNow();
    std::array<uint8_t, sizeof value> data{};
    CZRByteOrder::WriteU16(value, kOrder, data.data());
    return Create(ZRLogKind::Value, {now.GetRawValue()}, data);
}

bool CZRLogPacket::BuildTextRecord(const ZRLogOrigin& origin, std::string_view text)
{
    return Create(ZRLogKind::Text, origin, ZRAsBytes(text));
}

bool CZRLogPacket::BuildBareTextRecord(std::string_view text)
{
    return Create(ZRLogKind::BareText, {}, ZRAsBytes(text));
}

bool CZRLogPacket::LoadCopy(ZRBytesView record)
{
    m_record = Parse(record) ? ZRBytes(record.begin(), record.end()) : ZRBytes();
    return !m_record.empty();
}

bool CZRLogPacket::LoadAttach(ZRBytes& record)
{
    if (!m_record.empty() || !Parse(record))
        return false;
    m_record.swap(record);
    return true;
}

ZRBytes CZRLogPacket::Detach()
{
    return std::exchange(m_record, {});
}

bool CZRLogPacket::IsFlagSet(uint32_t bit) const
{
    return bit < kFlagCount && (GetFields().flags >> bit & 1) != 0;
}

bool CZRLogPacket::SetFlag(uint32_t bit, bool value)
{
    if (m_record.empty() || bit >= kFlagCount)
        return false;
    const uint16_t before = GetFields().flags;
    const auto after = static_cast<uint16_t>(value ? before | 1U << bit : before & ~(1U << bit));
    CZRByteOrder::WriteU16(after, kOrder, &m_record[kFlagsOffset]);
    if (Parse(m_record))
        return true;
    CZRByteOrder::WriteU16(before, kOrder, &m_record[kFlagsOffset]);
    return false;
}

CZRDateTime CZRLogPacket::GetTimeStamp() const
{
    CZRDateTime time;
    time.SetRawValue(GetFields().origin.timeStamp);
    return time;
}

std::optional<ZRLogStart> CZRLogPacket::ReadStartRecord() const
{
    CZRByteReader data = ReadData(ZRLogKind::Start);
    return IfRead(data, ZRLogStart{ReadCounted<uint8_t>(data), ReadCounted<uint16_t>(data),
                                   ReadCounted<uint8_t>(data), ReadCounted<uint16_t>(data)});
}

std::optional<uint16_t> CZRLogPacket::ReadValueRecord() const
{
    CZRByteReader data = ReadData(ZRLogKind::Value);
    return IfRead(data, data.ReadU16(kOrder));
}

std::optional<ZRLogTrace> CZRLogPacket::ReadTraceKind() const
{
    if (GetKind() == ZRLogKind::Trace && GetData().empty())
        return ZRLogTrace();
    CZRByteReader data = ReadData(ZRLogKind::Trace);
    return IfRead(data, ReadKindAndLevel(data));
}

std::optional<ZRLogTrace> CZRLogPacket::ReadTraceBlock() const
{
    CZRByteReader data = ReadData(ZRLogKind::Trace);
    return IfRead(data, ReadUpToBlock(data));
}

std::optional<ZRLogTrace> CZRLogPacket::ReadTraceTexts() const
{
    CZRByteReader data = ReadData(ZRLogKind::Trace);
    ZRLogTrace trace = ReadUpToBlock(data);
    if (!data.AtEnd())
        trace.secondText = ReadCounted<uint16_t>(data);
    return IfRead(data, trace);
}

std::optional<std::string_view> CZRLogPacket::ReadText(ZRLogKind kind) const
{
    CZRByteReader data = ReadData(kind);
    return IfRead(data, ZRAsText(data.GetRest()));
}

CZRByteReader CZRLogPacket::ReadData(ZRLogKind kind) const
{
    const Fields fields = GetFields();
    CZRByteReader data(fields.data);
    if (fields.kind != kind || fields.data.empty())
        data.Fail();
    return data;
}

std::optional<CZRLogPacket::Fields> CZRLogPacket::Parse(ZRBytesView record)
{
    CZRByteReader reader(record);
    Fields fields;
    fields.kind = static_cast<ZRLogKind>(reader.ReadU16(kOrder));
    if (reader.ReadU32(kOrder) != record.size())
        return std::nullopt;
    fields.origin.timeStamp = reader.Read<uint64_t>(kOrder);
    fields.flags = reader.ReadU16(kOrder);
    fields.rawData = reader.GetRest();
    if ((fields.flags >> kRawFlag & 1) != 0)
        return IfRead(reader, fields);

    fields.origin.processId = reader.ReadU32(kOrder);
    fields.origin.threadId = reader.ReadU32(kOrder);
    fields.origin.moduleName = ReadCounted<uint8_t>(reader);
    fields.origin.fileName = ReadCounted<uint8_t>(reader);
    fields.origin.line = reader.ReadU16(kOrder);
    fields.data = reader.Take(reader.ReadU16(kOrder));
    return reader.AtEnd() ? IfRead(reader, fields) : std::nullopt;
}

} // namespace zrcm
