#pragma once

#include "foundation/bytes/ZRByteOrder.h"
#include "foundation/text/ZRString.h"

namespace zrcm {

// The character-set service behind CZRString. It converts through libiconv where that is installed, and
// through the system otherwise. Safe on any thread.
class CZRIconvWrapper
{
public:
    // Names are case-sensitive; "MBCS" is the system's code page, and an unknown name gives None.
    static ZREncoding GetCharsetId(std::string_view name);
    // Empty for an id without a name.
    static CZRString GetCharsetName(ZREncoding encoding);
    // The bytes in one code unit: 2 or 4 for the wide Unicode forms, else 1.
    static int32_t GetCharSize(ZREncoding encoding);
    static ZREncoding GetCurrentCodePageId();

    // The order given by a leading UTF-16 byte-order mark, if there is one.
    static std::optional<ZRByteOrder> CheckByteOrderMark(ZRBytesView bytes);

    // The result has no byte-order mark; the Unicode forms whose name gives no order are big-endian. A
    // failure gives an empty string tagged None.
    static CZRString Convert(ZREncoding from, ZRBytesView bytes, ZREncoding to, bool discardInvalid);
    // Converts as narrow Win32 calls do: through the system, with its stand-in for what cannot be converted.
    static CZRString ConvertLeniently(ZREncoding from, ZRBytesView bytes, ZREncoding to);
};

} // namespace zrcm
