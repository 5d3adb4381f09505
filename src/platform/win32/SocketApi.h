// The system's socket interface, as the shared code in ../bsd sees it.

#pragma once

#include "platform/SystemError.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace zrcm::platform {

using SocketHandle = SOCKET;
inline constexpr SocketHandle kNoSocket = INVALID_SOCKET;

struct SocketWaitState
{
    WSAEVENT wakeUp = WSA_INVALID_EVENT;
    WSAEVENT input = WSA_INVALID_EVENT; // Set by Winsock when data, a connection or its end arrives.
};

inline SystemError TranslateResolverError(int error)
{
    return static_cast<SystemError>(error);
}

} // namespace zrcm::platform
