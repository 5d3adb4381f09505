#pragma once

#include "platform/SystemError.h"
#include "platform/win32/Wide.h"

#include <windows.h>

namespace zrcm::platform {

// A path for the wide calls. One with a zero byte becomes empty, which names nothing.
inline std::wstring ToNativePath(std::string_view path)
{
    return path.find('\0') == std::string_view::npos ? ToWide(path) : std::wstring();
}

// The outcome of the call that has just returned.
inline SystemError ErrorOf(BOOL succeeded)
{
    return succeeded ? kNoError : GetLastError();
}

} // namespace zrcm::platform
