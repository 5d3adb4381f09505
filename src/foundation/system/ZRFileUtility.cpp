#include "foundation/system/ZRFileUtility.h"

#include "platform/File.h"
#include "platform/FileSystem.h"

#include <mutex>

namespace zrcm {
namespace {

constexpr char kSeparator = '\\';
constexpr size_t kNotFound = std::string_view::npos;

struct ConfiguredPath
{
    std::mutex mutex;
    CZRString path;
};

ConfiguredPath& TheConfiguredPath()
{
    static ConfiguredPath configured;
    return configured;
}

// The length of the path's leading "\" or "\\server\share", which nobody can create.
size_t RootLength(std::string_view path)
{
    if (!path.starts_with("\\\\"))
        return path.starts_with(kSeparator) ? 1 : 0;
    const size_t serverEnd = path.find(kSeparator, 2);
    const size_t shareEnd = serverEnd == kNotFound ? kNotFound : path.find(kSeparator, serverEnd + 1);
    return shareEnd == kNotFound ? path.size() : shareEnd + 1;
}

} // namespace

bool CZRFileUtility::Exists(std::string_view path, ZRPathKind kind)
{
    const auto attributes = platform::GetPathAttributes(path);
    if (!attributes)
        return false;
    if (kind == ZRPathKind::File)
        return !attributes->folder;
    return kind != ZRPathKind::Folder || attributes->folder;
}

bool CZRFileUtility::IsReadOnly(std::string_view path)
{
    const auto attributes = platform::GetPathAttributes(path);
    return attributes && (attributes->readOnly || (CreateFile(path, "R") && !CreateFile(path, "W")));
}

uint64_t CZRFileUtility::GetFreeDiskSpace(std::string_view path)
{
    return platform::GetAvailableSpace(path).value_or(0);
}

bool CZRFileUtility::CreateFile(std::string_view path, std::string_view mode)
{
    using platform::FileAccess;
    using platform::FileCreation;

    const bool read = mode.find_first_of("Rr") != kNotFound;
    const bool write = mode.find_first_of("Ww") != kNotFound;
    platform::File file;
    if (!write)
        return read && !file.Open(path, FileAccess::Read, FileCreation::OpenExisting);

    if (!Exists(path)) {
        CZRString folder;
        CZRString name;
        SplitPath(path, folder, name);
        CreateDirectory(folder);
    }
    return !file.Open(path, read ? FileAccess::ReadWrite : FileAccess::Write, FileCreation::OpenOrCreate);
}

bool CZRFileUtility::DeleteFile(std::string_view path, uint32_t* pErrorCode)
{
    const platform::SystemError error = platform::RemoveFile(path);
    if (error && pErrorCode)
        *pErrorCode = error;
    return !error;
}

bool CZRFileUtility::MoveFile(std::string_view newPath, std::string_view existingPath)
{
    return !platform::RenamePath(existingPath, newPath);
}

bool CZRFileUtility::CreateDirectory(std::string_view path)
{
    for (size_t start = RootLength(path); start < path.size();) {
        const std::string_view folder = path.substr(0, path.find(kSeparator, start));
        if (!Exists(folder)) {
            const platform::SystemError error = platform::MakeFolder(folder);
            if (error && error != platform::kErrorAlreadyExists)
                return false;
        }
        start = folder.size() + 1;
    }
    return Exists(path, ZRPathKind::Folder);
}

bool CZRFileUtility::RemoveDirectory(std::string_view path)
{
    return !platform::RemoveFolder(path);
}

CZRString CZRFileUtility::GetModuleDirectory()
{
    const std::string path = platform::GetExecutablePath();
    const size_t separator = path.rfind(kSeparator);
    if (separator == kNotFound)
        return {};
    // A program in the root folder keeps the separator, which is all there is of its folder.
    return path.substr(0, separator == 0 ? 1 : separator);
}

CZRString CZRFileUtility::GetResourcesFolder()
{
    return GetModuleDirectory() + "\\Resources";
}

CZRString CZRFileUtility::GetSpecialFolder(int32_t folder)
{
    std::string path = platform::GetSpecialFolderPath(folder);
    if (path.ends_with(kSeparator))
        path.pop_back();
    return path;
}

CZRString CZRFileUtility::GetAppDataFolder()
{
    return GetSpecialFolder(platform::kAppDataFolder);
}

CZRString CZRFileUtility::GetDocumentsFolder()
{
    return GetSpecialFolder(platform::kDocumentsFolder);
}

CZRString CZRFileUtility::GetConfiguredPath()
{
    ConfiguredPath& configured = TheConfiguredPath();
    const std::lock_guard lock(configured.mutex);
    return configured.path;
}

void CZRFileUtility::SetConfiguredPath(std::string_view path)
{
    if (path.empty())
        return;
    ConfiguredPath& configured = TheConfiguredPath();
    const std::lock_guard lock(configured.mutex);
    configured.path.Assign(path);
}

CZRString CZRFileUtility::CombinePath(std::string_view folder, std::string_view name)
{
    CZRString path(folder);
    if (!folder.empty() && !folder.ends_with(kSeparator))
        path += kSeparator;
    path += name;
    return path;
}

void CZRFileUtility::SplitPath(std::string_view path, CZRString& folder, CZRString& name)
{
    // The path may be a view of either output.
    const std::string whole(path);
    const size_t separator = whole.rfind(kSeparator);
    const bool hasFolder = separator != kNotFound && separator > 0;
    folder = hasFolder ? whole.substr(0, separator) : std::string();
    name = hasFolder ? whole.substr(separator + 1) : whole;
}

} // namespace zrcm
