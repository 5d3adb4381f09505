#include "platform/Library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>

namespace zrcm::platform {
namespace {

// With its closing slash. Empty for a relative path, whose meaning depends on the current folder.
std::string FolderOf(std::string_view path)
{
    return std::string(path.starts_with('/') ? path.substr(0, path.rfind('/') + 1) : "");
}

std::string OwnFolder()
{
    Dl_info info{};
    return dladdr(reinterpret_cast<void*>(&OwnFolder), &info) != 0 ? FolderOf(info.dli_fname) : "";
}

std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return length > 0 ? FolderOf({path, static_cast<size_t>(length)}) : "";
}

Result<void*> Open(const std::string& path)
{
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return {library, library ? kNoError : kErrorModuleNotFound};
}

} // namespace

Result<void*> OpenLibrary(std::string_view name)
{
    std::string path(name);
    std::ranges::replace(path, '\\', '/');
    const size_t fileNameStart = path.rfind('/') + 1;
    if (path.find('.', fileNameStart) == std::string::npos)
        path += ".so";

    if (path.starts_with('/'))
        return Open(path);
    if (fileNameStart != 0)
        return {nullptr, kErrorModuleNotFound};
    for (const std::string& folder : {OwnFolder(), ProgramFolder()}) {
        if (!folder.empty() && access((folder + path).c_str(), F_OK) == 0)
            return Open(folder + path);
    }
    // The loader's own search covers the system's folders and leaves out the current one.
    return Open(path);
}

void* FindSymbol(void* library, std::string_view name)
{
    return dlsym(library, std::string(name).c_str());
}

bool CloseLibrary(void* library)
{
    return dlclose(library) == 0;
}

} // namespace zrcm::platform
