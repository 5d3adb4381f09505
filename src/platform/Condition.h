#pragma once

#include <cstddef>
#include <cstdint>

namespace zrcm::platform {

// A condition of the system's own with a lock of its own inside, for the waits of the library. On Windows it
// is a slim lock and a condition variable, which keep no record of the threads that wait: a library that is
// loaded and unloaded again and again under a host's long-lived threads leaves nothing behind.
class Condition
{
public:
    static constexpr uint32_t kForever = UINT32_MAX;

    Condition();
    ~Condition();
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    // The inner lock, held around a change that a waiter must not miss between its test and its wait.
    void Enter();
    void Leave();
    // With the inner lock held: releases it while waiting for a wake-up or the time-out, which may also end
    // early for no reason, and holds it again on return.
    void Wait(uint32_t timeoutMs);
    // With or without the inner lock.
    void WakeOne();
    void WakeAll();

private:
    struct Native;
    Native& GetNative();

    alignas(void*) std::byte m_storage[96];
};

} // namespace zrcm::platform
