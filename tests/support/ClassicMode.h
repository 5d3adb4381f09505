#pragma once

#include "platform/Resolver.h"

namespace zrcm::test {

// For its lifetime, the system seems too old to have getaddrinfo.
struct ClassicMode
{
    ClassicMode() { platform::SetResolverAvailable(false); }
    ~ClassicMode() { platform::SetResolverAvailable(true); }
    ClassicMode(const ClassicMode&) = delete;
    ClassicMode& operator=(const ClassicMode&) = delete;
};

} // namespace zrcm::test
