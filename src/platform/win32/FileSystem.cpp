#include "platform/FileSystem.h"

#include "platform/win32/FileCalls.h"

#include <windows.h>

#include <shlobj.h>

#include <array>

namespace zrcm::platform {
namespace {

constexpr DWORD kLongestPath = 32768;

} // namespace

std::optional<PathAttributes> GetPathAttributes(std::string_view path)
{
    const DWORD attributes = GetFileAttributesW(ToNativePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return PathAttributes{(attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                          (attributes & FILE_ATTRIBUTE_READONLY) != 0};
}

SystemError RemoveFile(std::string_view path)
{
    return ErrorOf(DeleteFileW(ToNativePath(path).c_str()));
}

SystemError RenamePath(std::string_view existingPath, std::string_view newPath)
{
    return ErrorOf(MoveFileW(ToNativePath(existingPath).c_str(), ToNativePath(newPath).c_str()));
}

SystemError MakeFolder(std::string_view path)
{
    return ErrorOf(CreateDirectoryW(ToNativePath(path).c_str(), nullptr));
}

SystemError RemoveFolder(std::string_view path)
{
    return ErrorOf(RemoveDirectoryW(ToNativePath(path).c_str()));
}

std::optional<uint64_t> GetAvailableSpace(std::string_view path)
{
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(ToNativePath(path).c_str(), &available, nullptr, nullptr))
        return std::nullopt;
    return available.QuadPart;
}

std::string GetExecutablePath()
{
    const auto isWhole = [](DWORD length) { return length > 0 && length < kLongestPath; };
    std::wstring name(kLongestPath, L'\0');
    std::wstring path(kLongestPath, L'\0');
    if (!isWhole(GetModuleFileNameW(nullptr, name.data(), kLongestPath)) ||
        !isWhole(GetFullPathNameW(name.c_str(), kLongestPath, path.data(), nullptr)))
        return {};
    return FromWide(path.c_str());
}

std::string GetSpecialFolderPath(int32_t folder)
{
    std::array<wchar_t, MAX_PATH> path{};
    return SHGetSpecialFolderPathW(nullptr, path.data(), folder, FALSE) ? FromWide(path.data())
                                                                        : std::string();
}

} // namespace zrcm::platform
