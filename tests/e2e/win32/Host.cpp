#include "e2e/Host.h"

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <memory>

namespace zrcm::test::host {
namespace {

constexpr const char* kSystemLibraries[] = {
    "advapi32.dll", "iphlpapi.dll", "kernel32.dll", "msvcrt.dll",   "ole32.dll",
    "shell32.dll",  "user32.dll",   "winmm.dll",    "winspool.drv", "ws2_32.dll",
};

// The library, mapped for as long as its tables are read.
class Image
{
public:
    template <class Item>
    const Item* At(DWORD offset) const
    {
        return reinterpret_cast<const Item*>(static_cast<const char*>(m_library.get()) + offset);
    }

    template <class Item>
    const Item* Directory(size_t index) const
    {
        const auto* pHeaders = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return At<Item>(pHeaders->OptionalHeader.DataDirectory[index].VirtualAddress);
    }

private:
    const std::unique_ptr<void, decltype(&Unload)> m_library{Load(), Unload};
};

} // namespace

void* Load()
{
    return LoadLibraryA(ZRCM_LIBRARY_FILE);
}

void* FindExport(void* pLibrary, const char* pName)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(pLibrary), pName));
}

void Unload(void* pLibrary)
{
    FreeLibrary(static_cast<HMODULE>(pLibrary));
}

bool IsLoaded()
{
    return GetModuleHandleA("zrcm.dll") != nullptr;
}

std::vector<std::string> ListExports()
{
    const Image image;
    const auto* pTable = image.Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    std::vector<std::string> names(pTable->Base - 1 + pTable->NumberOfFunctions);
    for (DWORD i = 0; i < pTable->NumberOfNames; ++i) {
        const DWORD ordinal = pTable->Base + image.At<WORD>(pTable->AddressOfNameOrdinals)[i];
        names.at(ordinal - 1) = image.At<char>(image.At<DWORD>(pTable->AddressOfNames)[i]);
    }
    return names;
}

std::vector<std::string> ListForeignImports()
{
    const Image image;
    std::vector<std::string> names;
    for (const auto* pImport = image.Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT);
         pImport->Name != 0; ++pImport) {
        const char* pName = image.At<char>(pImport->Name);
        if (std::ranges::none_of(kSystemLibraries,
                                 [&](const char* pEach) { return lstrcmpiA(pEach, pName) == 0; }))
            names.emplace_back(pName);
    }
    return names;
}

void PinSystemLibraries()
{
    for (const char* pName : kSystemLibraries)
        LoadLibraryA(pName);
}

size_t CountThreads()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 thread{.dwSize = sizeof(thread)};
    size_t count = 0;
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    CloseHandle(snapshot);
    return count;
}

// Wine's GetProcessHandleCount always answers 0, so the possible values are tried.
size_t CountHandles()
{
    constexpr uintptr_t kStep = 4;
    constexpr uintptr_t kHighest = 2000 * kStep;
    size_t count = 0;
    for (uintptr_t value = kStep; value <= kHighest; value += kStep) {
        DWORD flags = 0;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
    }
    return count;
}

} // namespace zrcm::test::host
