#pragma once

#include "foundation/text/ZRString.h"

namespace zrcm {

// The place for a module's own debug log. The shipped library keeps none: writing does nothing.
class CZRDebugLogger
{
public:
    bool Open(std::string_view /*path*/, bool /*append*/) { return true; }
    void Write(ZR_CONST_STR /*fileName*/, int32_t /*line*/, std::string_view /*text*/) {}
    void WriteFormat(ZR_CONST_STR /*fileName*/, int32_t /*line*/, ZR_CONST_STR /*format*/,
                     const auto&... /*arguments*/)
    {}

    static CZRString GetLogFolder(std::string_view /*groupName*/, bool /*create*/) { return {}; }

    // The local time as the start of a file name: "20141212102030_", or "20141212102030_456_".
    static CZRString GetTimeStampText(bool milliseconds);
};

} // namespace zrcm
