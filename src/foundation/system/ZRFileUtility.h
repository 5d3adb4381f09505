#pragma once

#include "foundation/text/ZRString.h"

#include <cstdint>
#include <string_view>

namespace zrcm {

enum class ZRPathKind : uint32_t { File = 0, Folder = 1, Any = 2 };

// Files, folders and paths. Paths are UTF-8, and on every platform the backslash is the only
// separator known here. Nothing raises: a failure is false, 0 or an empty text.
class CZRFileUtility
{
public:
    CZRFileUtility() = delete;

    static bool Exists(std::string_view path, ZRPathKind kind = ZRPathKind::Any);
    // Whether the path has the read-only attribute, or is a file that opens only for reading.
    static bool IsReadOnly(std::string_view path);
    static uint64_t GetFreeDiskSpace(std::string_view path);

    // Tries whether the file opens for the "R" and "W" (either case) in the mode. With "W" a missing
    // file is created empty, along with its folders.
    static bool CreateFile(std::string_view path, std::string_view mode);
    static bool DeleteFile(std::string_view path, uint32_t* pErrorCode = nullptr);
    // The new name comes first, and must be free.
    static bool MoveFile(std::string_view newPath, std::string_view existingPath);

    // Creates the missing folders above it too. True when the path is a folder afterwards.
    static bool CreateDirectory(std::string_view path);
    // The folder must be empty.
    static bool RemoveDirectory(std::string_view path);

    // The folder of the host program, not of this library. No folder ends in a separator.
    static CZRString GetModuleDirectory();
    static CZRString GetResourcesFolder();
    // Takes a CSIDL number.
    static CZRString GetSpecialFolder(int32_t folder);
    static CZRString GetAppDataFolder();
    static CZRString GetDocumentsFolder();

    // One path kept for the whole process. Setting an empty one changes nothing.
    static CZRString GetConfiguredPath();
    static void SetConfiguredPath(std::string_view path);

    static CZRString CombinePath(std::string_view folder, std::string_view name);
    // Splits at the last separator; one in the first byte does not count.
    static void SplitPath(std::string_view path, CZRString& folder, CZRString& name);
};

} // namespace zrcm
