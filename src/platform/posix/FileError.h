#pragma once

#include "platform/SystemError.h"

#include <string>

namespace zrcm::platform {

// This thread's errno as a Win32 number. Given the native path, it tells a missing folder from a missing
// file.
SystemError GetLastFileError(const std::string& nativePath = {});

} // namespace zrcm::platform
