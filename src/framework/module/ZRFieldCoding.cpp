#include "framework/module/ZRFieldCoding.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/bytes/ZRByteWriter.h"
#include "foundation/error/ZROperation.h"
#include "foundation/value/ZRVariant.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr size_t kWordSize = sizeof(uint16_t);

size_t FixedWidth(ZRFieldKind kind, size_t size)
{
    switch (kind) {
    case ZRFieldKind::Byte: return sizeof(uint8_t);
    case ZRFieldKind::UShort:
    case ZRFieldKind::LEUShort: return sizeof(uint16_t);
    case ZRFieldKind::ULong:
    case ZRFieldKind::Integer: return sizeof(uint32_t);
    default: return size;
    }
}

ZRBytesView UpToZero(ZRBytesView bytes)
{
    return {bytes.begin(), std::ranges::find(bytes, 0)};
}

ZRBytesView TakeContent(ZRFieldCoding coding, size_t size, CZRByteReader& reader)
{
    switch (coding.framing) {
    case ZRFieldFraming::NullTerminated: return reader.Take(UpToZero(reader.GetRest()).size());
    case ZRFieldFraming::BytePrefix: return reader.Take(reader.ReadU8());
    case ZRFieldFraming::WordPrefix: return reader.Take(reader.ReadU16());
    case ZRFieldFraming::InclusivePrefix:
        return reader.Take(std::max<size_t>(reader.ReadU16(), kWordSize) - kWordSize);
    default: return reader.Take(FixedWidth(coding.kind, size));
    }
}

void Store(ZRFieldKind kind, ZRBytesView content, CZRVariant& value)
{
    CZRByteReader reader(content);
    switch (kind) {
    case ZRFieldKind::Byte: return value.SetByte(reader.ReadU8());
    case ZRFieldKind::UShort: return value.SetUShort(reader.ReadU16());
    case ZRFieldKind::LEUShort: return value.SetUShort(reader.ReadU16(ZRByteOrder::Little));
    case ZRFieldKind::ULong: return value.SetULong(reader.ReadU32());
    case ZRFieldKind::Integer: return value.SetInt(reader.Read<int32_t>());
    case ZRFieldKind::Bytes: return value.SetBinary(content);
    case ZRFieldKind::Text: return value.SetString(ZRAsText(UpToZero(content)), ZREncoding::Utf8);
    }
}

ZRBytes BytesFromHex(const CZRString& text)
{
    ZRBytes bytes(text.View().size());
    bytes.resize(static_cast<size_t>(text.HexToBinary(bytes)));
    return bytes;
}

} // namespace

size_t ZRDecodeField(ZRFieldCoding coding, size_t size, ZRBytesView data, CZRVariant* pValue)
{
    CZRByteReader reader(data);
    const ZRBytesView content = TakeContent(coding, size, reader);
    if (!reader.IsOk())
        ZRRaise<EZRInvalidParamException>(kFrameworkModule);
    if (pValue)
        Store(coding.kind, content, *pValue);

    if (coding.framing == ZRFieldFraming::Fixed)
        return size;
    return reader.GetPosition() + (coding.framing == ZRFieldFraming::NullTerminated ? 1 : 0);
}

void ZRStoreFieldDefault(ZRFieldKind kind, const CZRString& text, CZRVariant& value)
{
    if (kind == ZRFieldKind::Bytes)
        Store(kind, BytesFromHex(text), value);
    else
        Store(kind, ZRGetFieldBytes(kind, CZRVariant(text)), value);
}

ZRBytes ZRGetFieldBytes(ZRFieldKind kind, const CZRVariant& value)
{
    CZRByteWriter writer;
    switch (kind) {
    case ZRFieldKind::Byte: writer.WriteU8(value.ToByte()); break;
    case ZRFieldKind::UShort: writer.WriteU16(value.ToUShort()); break;
    case ZRFieldKind::LEUShort: writer.WriteU16(value.ToUShort(), ZRByteOrder::Little); break;
    case ZRFieldKind::ULong: writer.WriteU32(value.ToULong()); break;
    case ZRFieldKind::Integer: writer.Write(value.ToInt()); break;
    case ZRFieldKind::Bytes: writer.WriteBytes(value.ToBinary().Bytes()); break;
    case ZRFieldKind::Text: writer.WriteText(value.ToString()); break;
    }
    return writer.TakeBytes();
}

} // namespace zrcm
