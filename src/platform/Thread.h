#pragma once

#include <cstdint>
#include <memory>

namespace zrcm::platform {

// A thread of the system's own. On Windows it is made with CreateThread, so that a library that is loaded
// and unloaded again and again leaves none of a run time's thread records behind.
class Thread
{
public:
    using Function = void (*)(void* pContext);

    // Runs function(pContext) on a new thread. Null, and nothing run, when the system has no thread to give.
    static std::unique_ptr<Thread> Start(Function function, void* pContext);

    // Lets the thread run on by itself unless it was joined.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // What GetOwnThreadId gives on the thread, known before its function begins.
    uint32_t GetId() const { return m_id; }
    // Waits for the end of the function. Not on the thread itself.
    void Join();

private:
    struct Native;
    Thread(std::unique_ptr<Native> native, uint32_t id);

    std::unique_ptr<Native> m_native;
    uint32_t m_id;
};

} // namespace zrcm::platform
