/*
 * Implements the loopback connection with blocking POSIX sockets: the constructor connects or
 * throws, and Send and Receive then make one transfer per call, which may move fewer bytes than
 * asked.
 */
#include "support/LabConnection.h"

#include <cerrno>
#include <stdexcept>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zrcm::test {

LabConnection::LabConnection(uint16_t port) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(static_cast<int>(m_socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
        0) {
        // The destructor does not run when the constructor throws, so the socket is closed here.
        close(static_cast<int>(m_socket));
        throw std::runtime_error("lab: cannot reach the server");
    }
}

LabConnection::~LabConnection()
{
    close(static_cast<int>(m_socket));
}

size_t LabConnection::Send(std::span<const char> bytes) const
{
    // A call interrupted by a signal is repeated. MSG_NOSIGNAL makes a lost peer an error instead
    // of a SIGPIPE that would end the process.
    const auto count =
        TEMP_FAILURE_RETRY(send(static_cast<int>(m_socket), bytes.data(), bytes.size(), MSG_NOSIGNAL));
    return count > 0 ? static_cast<size_t>(count) : 0;
}

size_t LabConnection::Receive(std::span<char> buffer) const
{
    const auto count = TEMP_FAILURE_RETRY(recv(static_cast<int>(m_socket), buffer.data(), buffer.size(), 0));
    // An orderly close (0) and an error (-1) both become 0.
    return count > 0 ? static_cast<size_t>(count) : 0;
}

} // namespace zrcm::test
