#include "platform/PortMonitors.h"

#include "platform/win32/Registry.h"
#include "platform/win32/ZRWsdAddressResolver.h"

namespace zrcm::platform {
namespace {

std::string PortsPath(std::string_view monitor)
{
    return R"(SYSTEM\CurrentControlSet\Control\Print\Monitors\)" + std::string(monitor) + R"(\Ports)";
}

Registry OpenPort(std::string_view monitor, std::string_view port)
{
    return Registry(PortsPath(monitor) + '\\' + std::string(port));
}

std::vector<std::string> EnumConfiguredPorts(std::string_view monitor)
{
    const RegistryKey ports(PortsPath(monitor));
    std::vector<std::string> names;
    for (uint32_t index = 0; std::optional<std::string> name = ports.EnumSubkey(index); ++index)
        names.push_back(std::move(*name));
    return names;
}

} // namespace

PortMonitorQueries& GetPortMonitorQueries()
{
    static PortMonitorQueries queries = {
        .enumConfiguredPorts = EnumConfiguredPorts,
        .getPortText = [](auto monitor, auto port,
                          auto value) { return OpenPort(monitor, port).GetString(value); },
        .getPortNumber = [](auto monitor, auto port,
                            auto value) { return OpenPort(monitor, port).GetDWORD(value); },
        .findWsdAddress = [](auto port) { return CZRWsdAddressResolver().Resolve(port); },
    };
    return queries;
}

} // namespace zrcm::platform
