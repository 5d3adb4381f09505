#include "e2e/Host.h"

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace zrcm::test::host {
namespace {

constexpr const char* kSystemLibraries[] = {
    "advapi32.dll", "iphlpapi.dll", "kernel32.dll", "msvcrt.dll",   "ole32.dll",
    "shell32.dll",  "user32.dll",   "winmm.dll",    "winspool.drv", "ws2_32.dll",
};

// The tables of a module that is loaded.
class Image
{
public:
    explicit Image(void* pModule) : m_pBase(static_cast<char*>(pModule)) {}

    template <class Item>
    Item* At(DWORD offset) const
    {
        return reinterpret_cast<Item*>(m_pBase + offset);
    }

    template <class Item>
    Item* Directory(size_t index) const
    {
        const auto* pHeaders = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return At<Item>(pHeaders->OptionalHeader.DataDirectory[index].VirtualAddress);
    }

private:
    char* m_pBase;
};

// The library, loaded for as long as its tables are read.
class LibraryImage : public Image
{
public:
    LibraryImage() : Image(Load()) {}
    ~LibraryImage() { Unload(At<void>(0)); }
    LibraryImage(const LibraryImage&) = delete;
    LibraryImage& operator=(const LibraryImage&) = delete;
};

// The program's own kernel objects: its calls of the functions that make and close them go through these,
// to which the program's import table is pointed. The library's, which has a table of its own, do not.
SRWLOCK g_ownLock = SRWLOCK_INIT;
std::set<HANDLE>* g_pOwnHandles = new std::set<HANDLE>; // for good: the run time closes handles at exit too
// The system's functions, as the import table had them.
decltype(&CreateEventA) g_createEventA = nullptr;
decltype(&CreateEventW) g_createEventW = nullptr;
decltype(&CreateSemaphoreA) g_createSemaphoreA = nullptr;
decltype(&CreateSemaphoreW) g_createSemaphoreW = nullptr;
decltype(&DuplicateHandle) g_duplicateHandle = nullptr;
decltype(&CloseHandle) g_closeHandle = nullptr;

HANDLE Counted(HANDLE handle)
{
    if (handle) {
        AcquireSRWLockExclusive(&g_ownLock);
        g_pOwnHandles->insert(handle);
        ReleaseSRWLockExclusive(&g_ownLock);
    }
    return handle;
}

void Forget(HANDLE handle)
{
    AcquireSRWLockExclusive(&g_ownLock);
    g_pOwnHandles->erase(handle);
    ReleaseSRWLockExclusive(&g_ownLock);
}

HANDLE WINAPI OwnCreateEventA(LPSECURITY_ATTRIBUTES pAttributes, BOOL manual, BOOL set, LPCSTR pName)
{
    return Counted(g_createEventA(pAttributes, manual, set, pName));
}

HANDLE WINAPI OwnCreateEventW(LPSECURITY_ATTRIBUTES pAttributes, BOOL manual, BOOL set, LPCWSTR pName)
{
    return Counted(g_createEventW(pAttributes, manual, set, pName));
}

HANDLE WINAPI OwnCreateSemaphoreA(LPSECURITY_ATTRIBUTES pAttributes, LONG initial, LONG most, LPCSTR pName)
{
    return Counted(g_createSemaphoreA(pAttributes, initial, most, pName));
}

HANDLE WINAPI OwnCreateSemaphoreW(LPSECURITY_ATTRIBUTES pAttributes, LONG initial, LONG most, LPCWSTR pName)
{
    return Counted(g_createSemaphoreW(pAttributes, initial, most, pName));
}

BOOL WINAPI OwnDuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, LPHANDLE pTarget,
                               DWORD access, BOOL inherit, DWORD options)
{
    const BOOL done =
        g_duplicateHandle(sourceProcess, source, targetProcess, pTarget, access, inherit, options);
    if (done && pTarget && targetProcess == GetCurrentProcess())
        Counted(*pTarget);
    if (done && (options & DUPLICATE_CLOSE_SOURCE) && sourceProcess == GetCurrentProcess())
        Forget(source);
    return done;
}

BOOL WINAPI OwnCloseHandle(HANDLE handle)
{
    const BOOL done = g_closeHandle(handle);
    if (done)
        Forget(handle);
    return done;
}

struct Redirection
{
    const char* pName;
    void* pOwn;
    void* pSystem;
};

template <class Function>
Redirection Redirect(const char* pName, Function own, Function& system)
{
    return {pName, reinterpret_cast<void*>(own), &system};
}

const Redirection kRedirections[] = {
    Redirect("CreateEventA", &OwnCreateEventA, g_createEventA),
    Redirect("CreateEventW", &OwnCreateEventW, g_createEventW),
    Redirect("CreateSemaphoreA", &OwnCreateSemaphoreA, g_createSemaphoreA),
    Redirect("CreateSemaphoreW", &OwnCreateSemaphoreW, g_createSemaphoreW),
    Redirect("DuplicateHandle", &OwnDuplicateHandle, g_duplicateHandle),
    Redirect("CloseHandle", &OwnCloseHandle, g_closeHandle),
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
    const LibraryImage image;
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
    const LibraryImage image;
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
    // MinGW's run time, in the library and in this program, may write a debug string in any round, and the
    // first makes the system keep a mutex for good.
    OutputDebugStringA("");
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

void CountOwnHandlesFromNowOn()
{
    const Image image(GetModuleHandleA(nullptr));
    for (const auto* pImport = image.Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT);
         pImport->Name != 0; ++pImport) {
        const auto* pName = image.At<IMAGE_THUNK_DATA>(pImport->OriginalFirstThunk);
        auto* pAddress = image.At<IMAGE_THUNK_DATA>(pImport->FirstThunk);
        for (; pName->u1.AddressOfData != 0; ++pName, ++pAddress) {
            if (IMAGE_SNAP_BY_ORDINAL(pName->u1.Ordinal))
                continue;
            const char* pFunction =
                image.At<IMAGE_IMPORT_BY_NAME>(static_cast<DWORD>(pName->u1.AddressOfData))->Name;
            for (const Redirection& each : kRedirections) {
                if (lstrcmpA(pFunction, each.pName) != 0)
                    continue;
                std::memcpy(each.pSystem, &pAddress->u1.Function, sizeof(void*));
                DWORD protection = 0;
                VirtualProtect(&pAddress->u1.Function, sizeof(pAddress->u1.Function), PAGE_READWRITE,
                               &protection);
                pAddress->u1.Function = reinterpret_cast<ULONG_PTR>(each.pOwn);
                VirtualProtect(&pAddress->u1.Function, sizeof(pAddress->u1.Function), protection,
                               &protection);
            }
        }
    }
}

size_t CountOwnHandles()
{
    AcquireSRWLockShared(&g_ownLock);
    const size_t count = g_pOwnHandles->size();
    ReleaseSRWLockShared(&g_ownLock);
    return count;
}

} // namespace zrcm::test::host
