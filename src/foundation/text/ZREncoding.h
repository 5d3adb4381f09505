#pragma once

#include <cstdint>

namespace zrcm {

// The id of a character set. Ids 0 to 109 index the table in ZRCharsets.h; only those that the code
// refers to are named here.
enum class ZREncoding : int32_t {
    // As the id of a conversion result: it failed. As the argument of an assignment: keep the present id.
    None = -2,
    // The system's ANSI code page, looked up on each use.
    System = -1,
    Ascii = 0,
    Latin1 = 1,
    Cp932 = 43,
    Utf8 = 72,
    // Big-endian, without a byte-order mark.
    Utf16 = 79,
    Utf16BE = 80,
    Utf16LE = 81,
};

// The id of the system's ANSI code page, or System when the table has no entry for that page.
ZREncoding ZRGetCurrentCodePageId();

} // namespace zrcm
