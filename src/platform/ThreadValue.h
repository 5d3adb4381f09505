#pragma once

#include <atomic>
#include <cstdint>

namespace zrcm::platform {

// A number of each thread's own, 0 until the thread sets it. On Windows it lives in a slot of the system,
// where a thread_local of MinGW would keep a record of every thread that touches it, which no unloading of
// the DLL gives back. The slot is taken on first use, so that a value works before any constructor has run.
class ThreadValue
{
public:
    constexpr ThreadValue() = default;
    ~ThreadValue();
    ThreadValue(const ThreadValue&) = delete;
    ThreadValue& operator=(const ThreadValue&) = delete;

    intptr_t Get();
    void Set(intptr_t value);

private:
    static constexpr uintptr_t kNoSlot = UINTPTR_MAX;
    uintptr_t GetSlot();

    // What each back end does with a slot of the system. Taking one aborts when the system has none left.
    static uintptr_t TakeSlot();
    static void GiveBack(uintptr_t slot);
    static intptr_t Read(uintptr_t slot);
    static void Write(uintptr_t slot, intptr_t value);

    std::atomic<uintptr_t> m_slot{kNoSlot};
};

} // namespace zrcm::platform
