#pragma once

#include "platform/Endpoint.h"

#ifdef _WIN32
#include "platform/win32/SocketApi.h"
#else
#include "platform/posix/SocketApi.h"
#endif

namespace zrcm::platform {

// A socket address as the system takes and gives it.
struct NativeAddress
{
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;

    sockaddr* Get() { return reinterpret_cast<sockaddr*>(&storage); }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

int ToNativeFamily(AddressFamily family);
NativeAddress ToNativeAddress(const Endpoint& endpoint);

// Null and a family that we do not know give an endpoint of unspecified family.
Endpoint FromNativeAddress(const sockaddr* pAddress);

} // namespace zrcm::platform
