// Where code may be loaded from. Never the current folder or PATH, which others can write to.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zrcm::platform {

// The full path of a file that lies beside this library, beside the host program or in System32.
std::optional<std::wstring> FindTrustedFile(std::wstring_view fileName);

// Loads a DLL from System32 only; null when it is not there. CloseLibrary frees it.
void* LoadSystemLibrary(std::wstring_view fileName);

} // namespace zrcm::platform
