#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrcm::platform {

// What the spooler's port monitors know of the printers behind their ports. All text is UTF-8. A query
// that fails answers nothing, which is all that the POSIX back end ever answers. None changes anything.
struct PortMonitorQueries
{
    // The ports for which a monitor keeps settings.
    std::function<std::vector<std::string>(std::string_view monitor)> enumConfiguredPorts;
    // One of those settings, if it is of the type asked for.
    std::function<std::optional<std::string>(std::string_view monitor, std::string_view port,
                                             std::string_view value)>
        getPortText;
    std::function<std::optional<uint32_t>(std::string_view monitor, std::string_view port,
                                          std::string_view value)>
        getPortNumber;
    // The address of the printer behind a WSD port. It may block for long, and wants a thread that is
    // not in a single-threaded COM apartment.
    std::function<std::string(std::string_view port)> findWsdAddress;
};

// The queries in force, at first the system's. Tests replace entries here, while no other thread is
// using them.
PortMonitorQueries& GetPortMonitorQueries();

} // namespace zrcm::platform
