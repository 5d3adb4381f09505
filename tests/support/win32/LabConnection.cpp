/*
 * Implements the loopback connection with blocking Winsock sockets. Connect starts Winsock and
 * connects, the constructor keeps the resulting socket, and the destructor undoes both steps,
 * closing the socket before it releases Winsock.
 */
#include "support/LabConnection.h"

#include <stdexcept>

#include <winsock2.h>

namespace zrcm::test {
namespace {

SOCKET Connect(uint16_t port)
{
    WSADATA data{};
    // Winsock counts its starts, so each successful one needs its own WSACleanup. Several
    // connections can therefore exist side by side.
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        throw std::runtime_error("lab: cannot start Winsock");

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const SOCKET connection = socket(AF_INET, SOCK_STREAM, 0);
    // A socket that could not be created makes connect fail too, so this check covers both. The
    // cleanup happens here because the destructor does not run after a throw.
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        closesocket(connection);
        WSACleanup();
        throw std::runtime_error("lab: cannot reach the server");
    }
    return connection;
}

} // namespace

LabConnection::LabConnection(uint16_t port) : m_socket(static_cast<intptr_t>(Connect(port))) {}

LabConnection::~LabConnection()
{
    closesocket(static_cast<SOCKET>(m_socket));
    WSACleanup();
}

size_t LabConnection::Send(std::span<const char> bytes) const
{
    const int count = send(static_cast<SOCKET>(m_socket), bytes.data(), static_cast<int>(bytes.size()), 0);
    // SOCKET_ERROR is negative, so an error becomes 0.
    return count > 0 ? static_cast<size_t>(count) : 0;
}

size_t LabConnection::Receive(std::span<char> buffer) const
{
    const int count = recv(static_cast<SOCKET>(m_socket), buffer.data(), static_cast<int>(buffer.size()), 0);
    return count > 0 ? static_cast<size_t>(count) : 0;
}

} // namespace zrcm::test
