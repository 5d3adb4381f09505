#pragma once

#include "platform/SystemError.h"

#include <string_view>

namespace zrcm::platform {

inline constexpr SystemError kErrorModuleNotFound = 126;

// Loads a shared library by its UTF-8 name, adding the system's suffix to a name without one. A full path is
// loaded as given. A bare name is looked for beside this library, beside the host program and among the
// system's libraries, so that the current folder cannot supply code; a relative path is refused.
Result<void*> OpenLibrary(std::string_view name);

// Null when the library does not export the name.
void* FindSymbol(void* library, std::string_view name);

// False when the library stays loaded.
bool CloseLibrary(void* library);

} // namespace zrcm::platform
