// The guards of function-local statics. Those of the C++ run time rest on MinGW's thread library, which keeps
// a record of the thread that loads the DLL and a condition of its own, and gives neither back when the DLL
// is unloaded: a host that loads and unloads the library would lose handles each time. These do the same on
// a slim lock and a condition variable of the system, which need no cleaning up.

#include <atomic>
#include <cstdint>
#include <windows.h>

namespace {

SRWLOCK g_lock = SRWLOCK_INIT;
CONDITION_VARIABLE g_finished = CONDITION_VARIABLE_INIT;

// The first byte of a guard says that its object is made, as the compiler's inline test expects; the second
// that a thread is making it.
std::atomic_ref<uint8_t> IsDone(int64_t* pGuard)
{
    return std::atomic_ref<uint8_t>(reinterpret_cast<uint8_t*>(pGuard)[0]);
}

uint8_t& IsUnderWay(int64_t* pGuard)
{
    return reinterpret_cast<uint8_t*>(pGuard)[1];
}

} // namespace

extern "C" int __cxa_guard_acquire(int64_t* pGuard)
{
    if (IsDone(pGuard).load(std::memory_order_acquire))
        return 0;
    AcquireSRWLockExclusive(&g_lock);
    while (!IsDone(pGuard).load(std::memory_order_relaxed)) {
        if (!IsUnderWay(pGuard)) {
            IsUnderWay(pGuard) = 1;
            ReleaseSRWLockExclusive(&g_lock);
            return 1;
        }
        SleepConditionVariableSRW(&g_finished, &g_lock, INFINITE, 0);
    }
    ReleaseSRWLockExclusive(&g_lock);
    return 0;
}

extern "C" void __cxa_guard_release(int64_t* pGuard)
{
    AcquireSRWLockExclusive(&g_lock);
    IsUnderWay(pGuard) = 0;
    IsDone(pGuard).store(1, std::memory_order_release);
    ReleaseSRWLockExclusive(&g_lock);
    WakeAllConditionVariable(&g_finished);
}

extern "C" void __cxa_guard_abort(int64_t* pGuard)
{
    AcquireSRWLockExclusive(&g_lock);
    IsUnderWay(pGuard) = 0;
    ReleaseSRWLockExclusive(&g_lock);
    WakeAllConditionVariable(&g_finished);
}
