// What the field types of the ZRPC and the local commands have in common: how one value becomes bytes, and
// bytes a value.

#pragma once

#include "foundation/ZRTypes.h"

namespace zrcm {

class CZRString;
class CZRVariant;

// Integers are big-endian, except `LEUShort`, and text is UTF-8.
enum class ZRFieldKind { Byte, UShort, LEUShort, ULong, Integer, Bytes, Text };

// How the end of a value is found. Integers are always `Fixed`.
enum class ZRFieldFraming {
    Fixed,
    // Up to a zero byte, or to the end of the data.
    NullTerminated,
    BytePrefix,
    WordPrefix,
    // A 16-bit length that counts its own two bytes. Less than 2 means an empty value.
    InclusivePrefix,
};

struct ZRFieldCoding
{
    ZRFieldKind kind;
    ZRFieldFraming framing = ZRFieldFraming::Fixed;
};

// Reads the field at the start of `data`, into the value if there is one, and returns how far the position
// moves, which may be past the end. `size` is the extent of a fixed field, though an integer is read in its
// own width. A value that is cut short raises `EZRInvalidParamException`.
size_t ZRDecodeField(ZRFieldCoding coding, size_t size, ZRBytesView data, CZRVariant* pValue);

// Stores a default from the definitions: a decimal number, hex digits for bytes, or the text itself.
void ZRStoreFieldDefault(ZRFieldKind kind, const CZRString& text, CZRVariant& value);

// The value converted to the kind, without prefix, terminator or padding. An empty value gives zero or no
// bytes.
ZRBytes ZRGetFieldBytes(ZRFieldKind kind, const CZRVariant& value);

} // namespace zrcm
