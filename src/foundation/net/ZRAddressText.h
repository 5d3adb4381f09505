#pragma once

#include "foundation/ZRTypes.h"

#include <string>
#include <string_view>

namespace zrcm {

inline constexpr std::string_view kAnyIPv4Host = "0.0.0.0";
inline constexpr std::string_view kAnyIPv6Host = "::";

// Dotted decimal from the first 4 bytes, and eight uncompressed hex groups from the first 16.
// Missing bytes count as zero.
std::string ZRIPv4Text(ZRBytesView bytes);
std::string ZRIPv6Text(ZRBytesView bytes);

} // namespace zrcm
