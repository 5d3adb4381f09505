#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zrcm {

using ZR_BYTE = uint8_t;
using ZR_SIZE_T = uint32_t;       // sizes, positions and counts of stream operations
using ZR_CONST_STR = const char*; // zero-terminated UTF-8

using ZRBytes = std::vector<uint8_t>;
using ZRBytesView = std::span<const uint8_t>;

// The same memory seen as bytes or as text.
inline ZRBytesView ZRAsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view ZRAsText(ZRBytesView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The text with every bit inverted. Stored formats keep some texts so, and the same step restores them.
inline std::string ZRInvertBits(std::string_view text)
{
    std::string inverted(text);
    for (char& byte : inverted)
        byte = static_cast<char>(~byte);
    return inverted;
}

} // namespace zrcm
