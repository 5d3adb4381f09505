#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zrcm::test {

// A TCP connection to a loopback port. It does not use the library's own sockets, which are under test.
class LabConnection
{
public:
    // Throws std::runtime_error when nobody listens.
    explicit LabConnection(uint16_t port);
    ~LabConnection();
    LabConnection(const LabConnection&) = delete;
    LabConnection& operator=(const LabConnection&) = delete;

    // Both wait until they can move some bytes and return their number, or 0 when the connection is lost.
    size_t Send(std::span<const char> bytes) const;
    size_t Receive(std::span<char> buffer) const;

private:
    intptr_t m_socket;
};

} // namespace zrcm::test
