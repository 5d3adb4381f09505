#pragma once

#include <cstddef>
#include <string>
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
// behind each time they are unloaded with it.
void PinSystemLibraries();

// What the run time keeps of each use of the library, when it is loaded, used from a thread that ends, and
// unloaded: nothing on POSIX. On Windows, MinGW's thread library that the DLL carries keeps a handle for the
// load and one for each outside thread on which the DLL threw, and no unload gives them back.
size_t CountHandlesKeptPerUse();

size_t CountThreads();
// Files, sockets and whatever else the system hands out by number.
size_t CountHandles();

} // namespace zrcm::test::host
