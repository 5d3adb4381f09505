#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ZRCM_ADDRESS_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZRCM_ADDRESS_CHECK 1
#endif
#endif

#ifdef ZRCM_ADDRESS_CHECK
#include <sanitizer/asan_interface.h>
#endif

namespace zrcm::platform {

// For memory that the program hands out itself from larger blocks: in a build with the address checker, any
// use of memory marked unused is reported as a fault, as after free. Elsewhere both do nothing.
inline void MarkUnused([[maybe_unused]] const void* pMemory, [[maybe_unused]] size_t size)
{
#ifdef ZRCM_ADDRESS_CHECK
    __asan_poison_memory_region(pMemory, size);
#endif
}

inline void MarkInUse([[maybe_unused]] const void* pMemory, [[maybe_unused]] size_t size)
{
#ifdef ZRCM_ADDRESS_CHECK
    __asan_unpoison_memory_region(pMemory, size);
#endif
}

} // namespace zrcm::platform

#undef ZRCM_ADDRESS_CHECK
