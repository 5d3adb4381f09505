#pragma once

#include "support/DeviceAccess.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zrcm::test {

// The computer's print queues, all with the stand-in driver and all gone when the destructor returns. On
// Windows they are the system's own, so use a throw-away prefix. On POSIX they replace the platform layer's
// answers, so change them only while the library is idle. All text is UTF-8.
class Spooler
{
public:
    Spooler();
    ~Spooler();
    Spooler(const Spooler&) = delete;
    Spooler& operator=(const Spooler&) = delete;

    const DeviceAccess& Driver() const { return m_driver; }

    void AddQueue(const std::string& name, const std::string& port);
    // POSIX only, since Wine has no such queues: \\SERVER\SHARE, which prints to `port` of that server.
    void Connect(const std::string& server, const std::string& share, const std::string& port);

    // A setting that a port monitor keeps for one of its ports.
    void SetPortValue(const std::string& monitor, const std::string& port, const std::string& name,
                      const std::string& text);
    void SetPortValue(const std::string& monitor, const std::string& port, const std::string& name,
                      uint32_t number);

private:
    struct State;

    const DeviceAccess m_driver;
    const std::unique_ptr<State> m_state;
};

} // namespace zrcm::test
