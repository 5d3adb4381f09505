#pragma once

#include <cstddef>

namespace zrcm::platform {

// A lock that its holder may take again; each Enter needs one Leave. It lives wholly inside this object:
// making one neither allocates nor creates a kernel object, and no operation can fail.
class CriticalSection
{
public:
    CriticalSection();
    ~CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter();
    void Leave();

private:
    struct Native;
    Native& GetNative();

    alignas(void*) std::byte m_storage[48];
};

} // namespace zrcm::platform
