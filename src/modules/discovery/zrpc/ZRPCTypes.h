#pragma once

#include "foundation/ZRTypes.h"

#include <array>

namespace zrcm {

inline constexpr ZR_CONST_STR kZRPCModule = "ZRMDZRPC";

// A function code or a result code, as it stands in a datagram.
using ZRPCCode = std::array<uint8_t, 2>;

} // namespace zrcm
