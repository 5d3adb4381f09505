// The system's socket interface, as the shared code in ../bsd sees it.

#pragma once

#include "platform/SystemError.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>

namespace zrcm::platform {

using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;

struct SocketWaitState
{
    int wakeUp = -1; // An event descriptor, since closing a socket wakes nobody.
    bool datagram = false;
    std::atomic<uint32_t> unreportedResets = 0; // "Port unreachable" answers taken from the error queue.
};

inline SystemError TranslateResolverError(int error)
{
    return error == EAI_AGAIN ? kErrorTryAgain : kErrorHostNotFound;
}

} // namespace zrcm::platform
