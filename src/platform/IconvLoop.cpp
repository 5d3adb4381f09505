#include "platform/IconvLoop.h"

#include <algorithm>
#include <array>

namespace zrcm::platform {

std::optional<std::string> RunIconv(IconvFunction* convert, void* handle, std::string_view input,
                                    size_t unitSize, bool discard)
{
    constexpr auto kFailed = static_cast<size_t>(-1);

    std::string output;
    // Converts as much as fits a chunk. Null arguments ask for the closing shift sequence.
    const auto convertChunk = [&](char** ppInput, size_t* pInputLeft) {
        std::array<char, 4096> chunk;
        char* pOutput = chunk.data();
        size_t room = chunk.size();
        const size_t result = convert(handle, ppInput, pInputLeft, &pOutput, &room);
        output.append(chunk.data(), chunk.size() - room);
        return result != kFailed;
    };

    // iconv only reads its input, though it does not declare that.
    char* pInput = const_cast<char*>(input.data());
    size_t left = input.size();
    while (left > 0) {
        // A converter in another DLL may have an errno of its own. So a full chunk is told from a bad
        // sequence by trying again: only the bad sequence stops it with nothing read.
        const size_t leftBefore = left;
        convertChunk(&pInput, &left);
        if (left < leftBefore)
            continue;
        if (!discard)
            return std::nullopt;
        const size_t skipped = std::min(left, unitSize);
        pInput += skipped;
        left -= skipped;
    }
    if (!convertChunk(nullptr, nullptr))
        return std::nullopt;
    return output;
}

} // namespace zrcm::platform
