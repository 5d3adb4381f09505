#include "platform/PortMonitors.h"

namespace zrcm::platform {

PortMonitorQueries& GetPortMonitorQueries()
{
    static PortMonitorQueries queries = {
        .enumConfiguredPorts = [](std::string_view) { return std::vector<std::string>(); },
        .getPortText = [](auto...) { return std::nullopt; },
        .getPortNumber = [](auto...) { return std::nullopt; },
        .findWsdAddress = [](std::string_view) { return std::string(); },
    };
    return queries;
}

} // namespace zrcm::platform
