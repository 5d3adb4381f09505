#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

namespace zrcm {

// Zeroes a secret. The stores are volatile, or the compiler would drop them for an object that is
// about to die.
template <typename T>
requires std::is_trivially_copyable_v<T>
void ZRWipe(T& secret)
{
    for (volatile std::byte& byte : std::as_writable_bytes(std::span(&secret, 1)))
        byte = std::byte{0};
}

} // namespace zrcm
