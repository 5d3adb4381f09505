#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

// What a program that loads the library at run time can see of it and of itself.
namespace zrcm::test::host {

// The library's file is ZRCM_LIBRARY_FILE. Null when it cannot be loaded.
void* Load();
void* FindExport(void* pLibrary, const char* pName);
void Unload(void* pLibrary);
bool IsLoaded();

// Where exports have ordinals, that of ordinal N is at index N - 1; elsewhere they are sorted by name.
std::vector<std::string> ListExports();
// The libraries that it needs and that are not part of the system or, on POSIX, of the compiler's run time.
std::vector<std::string> ListForeignImports();

// Keeps the system's libraries that the library needs loaded for good. Some leave handles and threads
// behind each time they are unloaded with it. Also makes now what the system keeps for good from a first use
// that may come late.
void PinSystemLibraries();

size_t CountThreads();

// The system may list a thread for a moment after it has been joined, so this counts again until there are
// no more than expected, for up to 30 seconds.
inline size_t CountThreadsDownTo(size_t expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    size_t count = CountThreads();
    for (; count > expected && std::chrono::steady_clock::now() < deadline; count = CountThreads())
        std::this_thread::yield();
    return count;
}

// Files, sockets and whatever else the system hands out by number.
size_t CountHandles();
// Of those, the ones that this program's own code, its run time included, has made since the first call and
// still holds: on Windows its run time keeps a kernel object for good once one of its locks has been
// contended, which must not count as the library's. Always 0 on POSIX, which makes no such objects.
void CountOwnHandlesFromNowOn();
size_t CountOwnHandles();

} // namespace zrcm::test::host
