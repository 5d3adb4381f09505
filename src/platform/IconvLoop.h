#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zrcm::platform {

// The signature that the C library's iconv and libiconv share.
using IconvFunction = size_t(void* handle, char** ppInput, size_t* pInputLeft, char** ppOutput,
                             size_t* pOutputLeft);

// Feeds all of the input to an open converter and returns it to its initial shift state. With `discard`,
// input at which it stops is skipped, `unitSize` bytes at a time; without, that gives nothing.
std::optional<std::string> RunIconv(IconvFunction* convert, void* handle, std::string_view input,
                                    size_t unitSize, bool discard);

} // namespace zrcm::platform
