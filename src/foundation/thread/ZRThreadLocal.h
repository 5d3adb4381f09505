#pragma once

#include "platform/ThreadValue.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace zrcm {

// A small value of each thread's own, which starts as zero, false or null on every thread. It takes the place
// of thread_local, whose MinGW form the DLL could not unload cleanly; see platform/ThreadValue.h.
template <class T>
class TZRThreadLocal
{
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(intptr_t));

public:
    T Get() const
    {
        const intptr_t raw = m_value.Get();
        T value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

    void Set(T value)
    {
        intptr_t raw = 0;
        std::memcpy(&raw, &value, sizeof value);
        m_value.Set(raw);
    }

    T Exchange(T value)
    {
        const T old = Get();
        Set(value);
        return old;
    }

private:
    mutable platform::ThreadValue m_value;
};

} // namespace zrcm
