// Where the C++ run time keeps the exceptions that a thread has in flight. MinGW's own keeps them in an
// emulated thread_local, for which its thread library makes a record, with two handles, of every thread that
// throws or catches: the thread that loads the DLL and each host thread that calls in. Only a thread's end
// gives its record back, and not after an unload, so a host that loads and unloads the library would lose
// handles each time. This keeps the same state in a slot of the system, gives a thread's state back when the
// thread ends, and the rest when the DLL is unloaded.

#include <atomic>
#include <cstdlib>
#include <utility>
#include <windows.h>

namespace {

// The C++ ABI's record of a thread's exceptions: the stack of those caught and not yet finished, and the
// count of those thrown and not yet caught. The run time reads and writes it through the pointer that it
// gets.
struct ExceptionGlobals
{
    void* pCaught;
    unsigned int uncaught;
};

struct ThreadState
{
    ExceptionGlobals globals;
    ThreadState* pPrevious;
    ThreadState* pNext;
};

// Every thread's state, so that an unload can give back that of threads which outlive it.
SRWLOCK g_lock = SRWLOCK_INIT;
ThreadState* g_pStates = nullptr;
std::atomic<DWORD> g_slot{TLS_OUT_OF_INDEXES};

// From the unload on only the unloading thread runs the library's code: its last destructors.
std::atomic<bool> g_unloading{false};
ExceptionGlobals g_whileUnloading{};

// Taken on first use like a ThreadValue's, but given back only by OnUnload: a ThreadValue gives its slot back
// among the destructors of statics, and in a program those run before its last throws.
DWORD GetSlot()
{
    DWORD slot = g_slot.load(std::memory_order_acquire);
    if (slot != TLS_OUT_OF_INDEXES)
        return slot;
    const DWORD taken = TlsAlloc();
    // A process has more than a thousand slots; without one no exception could be thrown.
    if (taken == TLS_OUT_OF_INDEXES)
        std::abort();
    if (g_slot.compare_exchange_strong(slot, taken, std::memory_order_acq_rel))
        return taken;
    // Another thread was first.
    TlsFree(taken);
    return slot;
}

ThreadState* TakeState(DWORD slot)
{
    auto* pState =
        static_cast<ThreadState*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(ThreadState)));
    if (pState == nullptr)
        std::abort();
    AcquireSRWLockExclusive(&g_lock);
    pState->pNext = g_pStates;
    if (g_pStates != nullptr)
        g_pStates->pPrevious = pState;
    g_pStates = pState;
    ReleaseSRWLockExclusive(&g_lock);
    TlsSetValue(slot, pState);
    return pState;
}

void GiveBack(ThreadState* pState)
{
    AcquireSRWLockExclusive(&g_lock);
    if (pState->pPrevious != nullptr)
        pState->pPrevious->pNext = pState->pNext;
    else
        g_pStates = pState->pNext;
    if (pState->pNext != nullptr)
        pState->pNext->pPrevious = pState->pPrevious;
    ReleaseSRWLockExclusive(&g_lock);
    HeapFree(GetProcessHeap(), 0, pState);
}

void OnThreadEnd()
{
    const DWORD slot = g_slot.load(std::memory_order_acquire);
    if (slot == TLS_OUT_OF_INDEXES)
        return;
    if (auto* pState = static_cast<ThreadState*>(TlsGetValue(slot))) {
        TlsSetValue(slot, nullptr);
        GiveBack(pState);
    }
}

// The loader calls this before the DLL's entry point, so the destructors of its statics run after it.
void OnUnload()
{
    g_unloading.store(true, std::memory_order_release);
    AcquireSRWLockExclusive(&g_lock);
    ThreadState* pState = g_pStates;
    g_pStates = nullptr;
    ReleaseSRWLockExclusive(&g_lock);
    while (pState != nullptr)
        HeapFree(GetProcessHeap(), 0, std::exchange(pState, pState->pNext));
    if (const DWORD slot = g_slot.exchange(TLS_OUT_OF_INDEXES); slot != TLS_OUT_OF_INDEXES)
        TlsFree(slot);
}

void NTAPI OnModuleEvent(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_THREAD_DETACH)
        OnThreadEnd();
    else if (reason == DLL_PROCESS_DETACH)
        OnUnload();
}

} // namespace

// Called by the loader for each thread's end and for the unload, as for every module's TLS callbacks.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK g_zrcmExceptionStateCallback =
    OnModuleEvent;

extern "C" ExceptionGlobals* __cxa_get_globals() noexcept
{
    if (g_unloading.load(std::memory_order_acquire))
        return &g_whileUnloading;
    // Called in the midst of throwing, where the caller may still want the system's last error.
    const DWORD lastError = GetLastError();
    const DWORD slot = GetSlot();
    auto* pState = static_cast<ThreadState*>(TlsGetValue(slot));
    if (pState == nullptr)
        pState = TakeState(slot);
    SetLastError(lastError);
    return &pState->globals;
}

extern "C" ExceptionGlobals* __cxa_get_globals_fast() noexcept
{
    return __cxa_get_globals();
}
