#pragma once

#include "foundation/text/ZRString.h"

#include <string>

namespace zrcm::test {

// Bytes in the form "00 0A FF", and back.
inline std::string Hex(ZRBytesView bytes)
{
    return std::string(ZRHexText(bytes, true, " "));
}

inline ZRBytes FromHex(std::string_view text)
{
    ZRBytes bytes;
    for (size_t position = 0; position < text.size(); position += 3)
        bytes.push_back(CZRString(text.substr(position, 2)).HexToByte().value());
    return bytes;
}

} // namespace zrcm::test
