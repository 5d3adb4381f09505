// What the readers of the "Local" document share.

#pragma once

#include "foundation/text/ZRString.h"
#include "foundation/trace/ZRTrace.h"

#include <string_view>

namespace zrcm {

class CZRXmlElement;

inline constexpr ZR_CONST_STR kLocalModule = "ZRMDLocalManager";

// Raises `EZRDefineFormatException` with the element's XML text.
[[noreturn]] void ZRRejectLocalAttribute(const CZRXmlElement& element, std::string_view name,
                                         std::source_location source = std::source_location::current());

// Rejects an attribute that is missing or empty.
const CZRString& ZRRequireLocalAttribute(const CZRXmlElement& element, std::string_view name,
                                         std::source_location source = std::source_location::current());

} // namespace zrcm
