#include "platform/Library.h"

#include "platform/win32/TrustedFolders.h"
#include "platform/win32/Wide.h"

#include <windows.h>

namespace zrcm::platform {
namespace {

constexpr DWORD kLongestPath = 32768;

// With its closing backslash; empty when unknown. A null module is the host program.
std::wstring FolderOf(HMODULE module)
{
    std::wstring path(kLongestPath, L'\0');
    path.resize(GetModuleFileNameW(module, path.data(), kLongestPath));
    return path.substr(0, path.rfind(L'\\') + 1);
}

std::wstring OwnFolder()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&OwnFolder), &module);
    return FolderOf(module);
}

std::wstring SystemFolder()
{
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) + L'\\' : std::wstring();
}

bool IsFullPath(std::wstring_view path)
{
    const auto isSeparator = [](wchar_t character) { return character == L'\\' || character == L'/'; };
    return path.size() > 2 &&
           (path[1] == L':' ? isSeparator(path[2]) : isSeparator(path[0]) && isSeparator(path[1]));
}

// The library's own imports are then looked for beside it and in the trusted folders only.
HMODULE LoadTrusted(const std::wstring& path)
{
    const HMODULE module =
        LoadLibraryExW(path.c_str(), nullptr,
                       LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                           LOAD_LIBRARY_SEARCH_SYSTEM32);
    // An unpatched Windows 7 does not know those flags.
    if (!module && GetLastError() == ERROR_INVALID_PARAMETER)
        return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return module;
}

Result<void*> ToResult(HMODULE module)
{
    return {module, module ? kNoError : static_cast<SystemError>(GetLastError())};
}

} // namespace

std::optional<std::wstring> FindTrustedFile(std::wstring_view fileName)
{
    for (std::wstring path : {OwnFolder(), FolderOf(nullptr), SystemFolder()}) {
        if (!path.empty() && GetFileAttributesW(path.append(fileName).c_str()) != INVALID_FILE_ATTRIBUTES)
            return path;
    }
    return std::nullopt;
}

void* LoadSystemLibrary(std::wstring_view fileName)
{
    std::wstring path = SystemFolder();
    return path.empty() ? nullptr : LoadTrusted(path.append(fileName));
}

Result<void*> OpenLibrary(std::string_view name)
{
    std::wstring fileName = ToWide(name);
    if (IsFullPath(fileName))
        return ToResult(LoadLibraryW(fileName.c_str()));
    if (fileName.find_first_of(L"\\/:") != std::wstring::npos)
        return {nullptr, kErrorModuleNotFound};

    if (fileName.find(L'.') == std::wstring::npos)
        fileName += L".dll";
    const auto path = FindTrustedFile(fileName);
    return path ? ToResult(LoadTrusted(*path)) : Result<void*>{nullptr, kErrorModuleNotFound};
}

void* FindSymbol(void* library, std::string_view name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), std::string(name).c_str()));
}

bool CloseLibrary(void* library)
{
    return FreeLibrary(static_cast<HMODULE>(library)) != FALSE;
}

} // namespace zrcm::platform
