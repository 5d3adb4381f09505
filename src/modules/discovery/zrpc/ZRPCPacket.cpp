#include "modules/discovery/zrpc/ZRPCPacket.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/bytes/ZRByteWriter.h"
#include "foundation/error/ZROperation.h"
#include "modules/discovery/zrpc/ZRPC.h"
#include "modules/discovery/zrpc/ZRPCFunction.h"

namespace zrcm {
namespace {

constexpr std::string_view kMagic = "KALVO";
constexpr ZRPCCode kResultWithoutHeader = {0xF0, 0x00};

constexpr int32_t kPacketTypeOffset = 5;
constexpr int32_t kDeviceTypeOffset = 6;
constexpr int32_t kDeviceNumberOffset = 7;
constexpr int32_t kFunctionOffset = 8;
constexpr int32_t kResultOffset = 10;
constexpr int32_t kDataLengthOffset = 12;

ZRPCCode CodeAt(const CZRByteArray& packet, int32_t offset)
{
    ZRPCCode code{};
    packet.Read(offset, code);
    return code;
}

} // namespace

void CZRPCPacket::MakeHeader(const CZRPC& zrpc, const CZRPCFunction& function)
{
    const CZRString& number = function.GetDeviceNumber();
    CZRByteWriter header;
    header.WriteText(kMagic);
    header.WriteU8(function.GetPacketType());
    header.WriteU8(function.GetDeviceType());
    header.WriteU8(number.IsEmpty() ? zrpc.GetDeviceNumber() : number.HexToByte().value_or(0));
    header.WriteBytes(function.GetFunction());

    Zero();
    Append(header.GetBytes());
    SetLength(kHeaderSize);
}

void CZRPCPacket::SetDataLength()
{
    CZRByteWriter field;
    field.WriteU16(static_cast<uint16_t>(GetData(0).size()));
    Write(kDataLengthOffset, field.GetBytes());
}

ZRBytesView CZRPCPacket::GetData(int32_t offset, int32_t size) const
{
    if (offset < 0 || offset > kMaxDataSize)
        ZRRaise<EZRInvalidParamException>(kZRPCModule);
    return GetBuffer(kHeaderSize + offset, size);
}

uint16_t CZRPCPacket::GetDataLength() const
{
    return CZRByteReader(CodeAt(*this, kDataLengthOffset)).ReadU16();
}

bool CZRPCPacket::CheckMagic() const
{
    return ZRAsText(Bytes()).starts_with(kMagic);
}

uint8_t CZRPCPacket::GetPacketType() const
{
    return GetBuffer(kPacketTypeOffset, 1).front();
}

uint8_t CZRPCPacket::GetDeviceType() const
{
    return GetBuffer(kDeviceTypeOffset, 1).front();
}

uint8_t CZRPCPacket::GetDeviceNumber() const
{
    return GetBuffer(kDeviceNumberOffset, 1).front();
}

ZRPCCode CZRPCPacket::GetFunction() const
{
    return CodeAt(*this, kFunctionOffset);
}

ZRPCCode CZRPCPacket::GetResultBytes() const
{
    return HasHeader() ? CodeAt(*this, kResultOffset) : kResultWithoutHeader;
}

uint16_t CZRPCPacket::GetResult() const
{
    return CZRByteReader(GetResultBytes()).ReadU16();
}

} // namespace zrcm
