#include "platform/FileSystem.h"

#include "platform/posix/FileError.h"
#include "platform/posix/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace zrcm::platform {
namespace {

struct ErrorNumber
{
    int native;
    SystemError win32;
};

constexpr ErrorNumber kErrorNumbers[] = {
    {ENOENT, kErrorFileNotFound},
    {ENOTDIR, kErrorPathNotFound},
    {EMFILE, 4},
    {ENFILE, 4},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {EISDIR, kErrorAccessDenied},
    {EBADF, kErrorAccessDenied}, // Our descriptors are valid, so it is the direction that is wrong.
    {EROFS, 19},
    {ENOSPC, 112},
    {ENOTEMPTY, 145},
    {EEXIST, kErrorAlreadyExists},
    {ENAMETOOLONG, 206},
    {EFBIG, kErrorFileTooLarge},
};

bool HasMissingFolder(const std::string& nativePath)
{
    const size_t separator = nativePath.rfind('/');
    return separator != std::string::npos && access(nativePath.substr(0, separator + 1).c_str(), F_OK) != 0;
}

SystemError OnPath(std::string_view path, const auto& call)
{
    const std::string native = ToNativePath(path);
    return call(native.c_str()) == 0 ? kNoError : GetLastFileError(native);
}

std::string Environment(const char* pName)
{
    const char* pValue = secure_getenv(pName);
    return pValue ? pValue : "";
}

std::string UnderHome(std::string_view folder)
{
    std::string home = Environment("HOME");
    return home.empty() ? home : home.append(folder);
}

} // namespace

SystemError GetLastFileError(const std::string& nativePath)
{
    const int error = errno;
    if (error == ENOENT && HasMissingFolder(nativePath))
        return kErrorPathNotFound;
    for (const auto& [native, win32] : kErrorNumbers) {
        if (native == error)
            return win32;
    }
    return kErrorGeneralFailure;
}

std::optional<PathAttributes> GetPathAttributes(std::string_view path)
{
    struct stat status = {};
    if (stat(ToNativePath(path).c_str(), &status) != 0)
        return std::nullopt;
    return PathAttributes{S_ISDIR(status.st_mode), (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0};
}

SystemError RemoveFile(std::string_view path)
{
    return OnPath(path, unlink);
}

SystemError RenamePath(std::string_view existingPath, std::string_view newPath)
{
    const std::string to = ToNativePath(newPath);
    return OnPath(existingPath, [&](const char* pFrom) {
        const int result = renameat2(AT_FDCWD, pFrom, AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (result == 0 || (errno != EINVAL && errno != ENOSYS))
            return result;
        // This file system cannot refuse by itself.
        errno = EEXIST;
        return access(to.c_str(), F_OK) == 0 ? -1 : rename(pFrom, to.c_str());
    });
}

SystemError MakeFolder(std::string_view path)
{
    return OnPath(path, [](const char* pPath) { return mkdir(pPath, ACCESSPERMS); });
}

SystemError RemoveFolder(std::string_view path)
{
    return OnPath(path, rmdir);
}

std::optional<uint64_t> GetAvailableSpace(std::string_view path)
{
    struct statvfs volume = {};
    if (statvfs(ToNativePath(path).c_str(), &volume) != 0)
        return std::nullopt;
    return uint64_t{volume.f_bavail} * volume.f_frsize;
}

std::string GetExecutablePath()
{
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) == path.size())
        return {};
    return FromNativePath(path.data());
}

std::string GetSpecialFolderPath(int32_t folder)
{
    std::string path;
    if (folder == kDocumentsFolder) {
        path = UnderHome("/Documents");
    } else if (folder == kAppDataFolder) {
        path = Environment("XDG_CONFIG_HOME");
        if (path.empty())
            path = UnderHome("/.config");
    }
    return GetPathAttributes(path) ? FromNativePath(path) : "";
}

} // namespace zrcm::platform
