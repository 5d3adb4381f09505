#pragma once

#include "platform/SystemError.h"

#include <optional>
#include <string>
#include <string_view>

// Paths are UTF-8 with backslashes, going in and coming out; the POSIX back end exchanges them for
// slashes at the system call. A path with a zero byte in it names nothing.
namespace zrcm::platform {

struct PathAttributes
{
    bool folder = false;
    bool readOnly = false;
};

// The CSIDL numbers of the special folders that both back ends know.
inline constexpr int32_t kDocumentsFolder = 5;
inline constexpr int32_t kAppDataFolder = 26;

// Nothing when the path names nothing.
std::optional<PathAttributes> GetPathAttributes(std::string_view path);

SystemError RemoveFile(std::string_view path);

// Renames a file or folder; never replaces one that has the new name.
SystemError RenamePath(std::string_view existingPath, std::string_view newPath);

// One level only; kErrorAlreadyExists when the name is taken.
SystemError MakeFolder(std::string_view path);

// The folder must be empty.
SystemError RemoveFolder(std::string_view path);

// The bytes that this user may still write on the path's volume.
std::optional<uint64_t> GetAvailableSpace(std::string_view path);

// The full path of the host program, not of this library; empty on failure.
std::string GetExecutablePath();

// Empty when the folder is unknown or does not exist.
std::string GetSpecialFolderPath(int32_t folder);

} // namespace zrcm::platform
