#pragma once

#include "foundation/stream/ZRStream.h"

#include <string>

namespace zrcm::test {

// What one Read of that size gives.
inline std::string ReadText(IZRStream& stream, size_t size)
{
    ZRBytes buffer(size);
    buffer.resize(stream.Read(buffer));
    return std::string(ZRAsText(buffer));
}

} // namespace zrcm::test
