#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace zrcm::platform {

// A path with the system's separator. One with a zero byte becomes empty, which names nothing.
inline std::string ToNativePath(std::string_view path)
{
    std::string native(path.find('\0') == std::string_view::npos ? path : "");
    std::ranges::replace(native, '\\', '/');
    return native;
}

inline std::string FromNativePath(std::string path)
{
    std::ranges::replace(path, '/', '\\');
    return path;
}

} // namespace zrcm::platform
