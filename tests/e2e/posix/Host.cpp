#include "e2e/Host.h"

#include "support/Lab.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>

namespace zrcm::test::host {
namespace {

constexpr std::string_view kRunTime[] = {
    "ld-linux",     "libc.so",    "libm.so",     "libgcc_s.so",
    "libstdc++.so", "libasan.so", "libubsan.so", "libtsan.so",
};

size_t CountEntries(const char* pFolder)
{
    return std::distance(std::filesystem::directory_iterator(pFolder), {});
}

} // namespace

void* Load()
{
    return dlopen(ZRCM_LIBRARY_FILE, RTLD_NOW);
}

void* FindExport(void* pLibrary, const char* pName)
{
    return dlsym(pLibrary, pName);
}

void Unload(void* pLibrary)
{
    dlclose(pLibrary);
}

bool IsLoaded()
{
    void* pLibrary = dlopen(ZRCM_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD);
    if (pLibrary)
        dlclose(pLibrary);
    return pLibrary != nullptr;
}

std::vector<std::string> ListExports()
{
    std::istringstream lines(Lab().Run({"nm", "-D", "--defined-only", "-j", ZRCM_LIBRARY_FILE}).output);
    std::vector<std::string> names(std::istream_iterator<std::string>(lines), {});
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> ListForeignImports()
{
    const LabCommandResult headers = Lab().Run({"objdump", "-p", ZRCM_LIBRARY_FILE});
    if (headers.status != 0)
        return {headers.errors};

    std::vector<std::string> names;
    std::istringstream words(headers.output);
    for (std::string word; words >> word;) {
        if (word == "NEEDED" && words >> word &&
            std::ranges::none_of(kRunTime, [&](std::string_view each) { return word.starts_with(each); }))
            names.push_back(word);
    }
    return names;
}

void PinSystemLibraries() {}

size_t CountThreads()
{
    return CountEntries("/proc/self/task");
}

size_t CountHandles()
{
    return CountEntries("/proc/self/fd");
}

} // namespace zrcm::test::host

namespace zrcm::test::host {

void CountOwnHandlesFromNowOn() {}

size_t CountOwnHandles()
{
    return 0;
}

} // namespace zrcm::test::host
