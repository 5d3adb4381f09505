#include "modules/discovery/slp/ZRSLPPacket.h"

#include "foundation/bytes/ZRByteWriter.h"
#include "foundation/error/ZROperation.h"

#include <array>
#include <climits>

namespace zrcm {
namespace {

constexpr uint8_t kReservedFlags = 0x1F;

} // namespace

void CZRSLPPacket::InitHeader()
{
    Zero();
    Append(std::array<uint8_t, kFixedHeaderSize>{kVersion});
}

void CZRSLPPacket::SetFunctionID(uint8_t function)
{
    Set(kFunctionField, function);
}

void CZRSLPPacket::SetFlags(uint8_t flags)
{
    Set(kFlagsField, flags);
}

void CZRSLPPacket::SetNextExtOffset(uint32_t offset)
{
    Set(kNextExtField, offset);
}

void CZRSLPPacket::SetXID(uint16_t xid)
{
    Set(kXIDField, xid);
}

void CZRSLPPacket::SetLanguageTag(std::string_view tag)
{
    Set(kTagLengthField, static_cast<uint32_t>(tag.size()));
    Append(ZRAsBytes(tag));
}

void CZRSLPPacket::AppendUInt16(uint16_t value)
{
    CZRByteWriter number;
    number.WriteU16(value);
    Append(number.GetBytes());
}

void CZRSLPPacket::AppendString(std::string_view text)
{
    AppendUInt16(static_cast<uint16_t>(text.size()));
    Append(ZRAsBytes(text));
}

void CZRSLPPacket::UpdateLength()
{
    Set(kLengthField, static_cast<uint32_t>(GetSize()));
}

bool CZRSLPPacket::HasHeader() const
{
    return GetSize() >= kFixedHeaderSize && GetSize() - GetBodyLength() > kFixedHeaderSize;
}

bool CZRSLPPacket::IsValidHeader() const
{
    if (GetSize() < GetHeaderLength())
        ZRRaise<EZRUnexpectedException>(kSLPModule);
    return !HasFlag(kReservedFlags) && Get(kReservedField) == 0;
}

uint8_t CZRSLPPacket::GetVersion() const
{
    return static_cast<uint8_t>(Get(kVersionField));
}

uint8_t CZRSLPPacket::GetFunctionID() const
{
    return static_cast<uint8_t>(Get(kFunctionField));
}

uint32_t CZRSLPPacket::GetNextExtOffset() const
{
    return Get(kNextExtField);
}

uint16_t CZRSLPPacket::GetXID() const
{
    return static_cast<uint16_t>(Get(kXIDField));
}

uint16_t CZRSLPPacket::GetLanguageTagLength() const
{
    return static_cast<uint16_t>(Get(kTagLengthField));
}

CZRString CZRSLPPacket::GetLanguageTag() const
{
    return ZRAsText(GetBuffer(kFixedHeaderSize, GetLanguageTagLength()));
}

int32_t CZRSLPPacket::GetLength() const
{
    return static_cast<int32_t>(Get(kLengthField));
}

ZRBytesView CZRSLPPacket::GetBody(int32_t offset, int32_t size) const
{
    return GetBuffer(GetHeaderLength() + offset, size);
}

uint32_t CZRSLPPacket::Get(Field field) const
{
    if (GetSize() < kFixedHeaderSize)
        ZRRaise<EZRUnexpectedException>(kSLPModule);
    uint32_t value = 0;
    for (const uint8_t byte : GetBuffer(field.offset, field.size))
        value = value << CHAR_BIT | byte;
    return value;
}

void CZRSLPPacket::Set(Field field, uint32_t value)
{
    if (GetSize() < kFixedHeaderSize)
        InitHeader();
    CZRByteWriter number;
    number.WriteU32(value);
    Write(field.offset, number.GetBytes().last(static_cast<size_t>(field.size)));
}

} // namespace zrcm
