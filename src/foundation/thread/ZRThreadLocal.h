#pragma once

#include "platform/ThreadValue.h"

#include <cstdint>
#include <type_traits>

namespace zrcm {

// A number, truth value or pointer of each thread's own, which starts as zero, false or null on every thread.
// It takes the place of thread_local, whose MinGW form the DLL could not unload cleanly; see
// platform/ThreadValue.h.
template <class T>
class TZRThreadLocal
{
    static_assert(std::is_integral_v<T> || std::is_pointer_v<T>);

public:
    T Get() const
    {
        const intptr_t raw = m_value.Get();
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<T>(raw);
        else
            return static_cast<T>(raw);
    }

    void Set(T value)
    {
        if constexpr (std::is_pointer_v<T>)
            m_value.Set(reinterpret_cast<intptr_t>(value));
        else
            m_value.Set(static_cast<intptr_t>(value));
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
