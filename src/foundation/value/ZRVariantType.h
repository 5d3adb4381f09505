#pragma once

#include <cstdint>

namespace zrcm {

// What a CZRVariant holds. The numbers are stored in compiled scripts and must not change. A code beyond
// Object can be stored too, and holds nothing.
enum class ZRVariantType : uint32_t {
    Empty = 0,
    Bool = 1,
    Char = 2,
    Byte = 3,
    Short = 4,
    UShort = 5,
    Int = 6,
    UInt = 7,
    // 32 bits wide, like Int and UInt.
    Long = 8,
    ULong = 9,
    Int64 = 10,
    UInt64 = 11,
    Float = 12,
    Double = 13,
    String = 14,
    Binary = 15,
    DateTime = 16,
    SocketAddress = 17,
    XmlDocument = 18,
    Pointer = 19,
    Object = 20,
};

} // namespace zrcm
