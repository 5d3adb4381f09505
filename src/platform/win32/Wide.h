// Between the library's UTF-8 and the UTF-16 of the wide Win32 calls. Malformed text becomes U+FFFD.

#pragma once

#include <string>
#include <string_view>

namespace zrcm::platform {

std::wstring ToWide(std::string_view text);
std::string FromWide(std::wstring_view text);

} // namespace zrcm::platform
