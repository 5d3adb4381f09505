#include "api/ports/ZRLocalPortResolver.h"

#include "api/common/ZRAwaitedValue.h"
#include "api/common/ZRThreadGroup.h"
#include "api/ports/ZRPortName.h"
#include "platform/PortMonitors.h"
#include "platform/Spooler.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr uint32_t kWsdTimeOut = 30000;

constexpr std::string_view kKalvoNetMonitor = "KalvoNet Print Port";
constexpr std::string_view kStandardTcpIpMonitor = "Standard TCP/IP Port";
constexpr std::string_view kLprMonitor = "LPR Port";

// What a KalvoNet port knows its printer by. Every other type holds the address itself.
constexpr uint32_t kKalvoNetHostName = 2;
constexpr uint32_t kKalvoNetMacAddress = 4;

std::optional<CZRString> UnlessEmpty(const CZRString& text)
{
    return text.IsEmpty() ? std::nullopt : std::optional(text);
}

CZRString ReadPortText(std::string_view monitor, std::string_view port, std::string_view value)
{
    return platform::GetPortMonitorQueries().getPortText(monitor, port, value).value_or("");
}

// The registry ignores case, whereas these monitors' ports are matched exactly.
bool HasPort(std::string_view monitor, std::string_view port)
{
    const std::vector<std::string> ports = platform::GetPortMonitorQueries().enumConfiguredPorts(monitor);
    return std::ranges::find(ports, port) != ports.end();
}

std::optional<CZRString> LookupStandardTcpIpPort(std::string_view port)
{
    if (!HasPort(kStandardTcpIpMonitor, port))
        return std::nullopt;
    if (auto address = UnlessEmpty(ReadPortText(kStandardTcpIpMonitor, port, "IPAddress")))
        return address;
    return ResolveHost(ReadPortText(kStandardTcpIpMonitor, port, "HostName"));
}

std::optional<CZRString> LookupLprPort(std::string_view port)
{
    if (!HasPort(kLprMonitor, port))
        return std::nullopt;
    return ResolveHost(ReadPortText(kLprMonitor, port, "Server Name"));
}

bool IsWsdPort(std::string_view port)
{
    const std::vector<platform::PrinterPort> ports = platform::GetSpoolerQueries().enumPorts();
    const auto found = std::ranges::find(ports, port, &platform::PrinterPort::name);
    return found != ports.end() && found->monitorName.find("WSD") != std::string::npos;
}

bool IsKnownAs(const platform::LocalPrinter& queue, std::string_view name)
{
    return ZREqualsNoCase(queue.name, name) || ZREqualsNoCase(queue.portName, name) ||
           (queue.shared && ZREqualsNoCase(queue.shareName, name));
}

// The last resort for a queue: a host in the name of its port.
ZRResolvedName ResolveByPortName(const platform::LocalPrinter& queue)
{
    const std::optional<ZRPortHost> port = ParsePortName(queue.portName);
    const std::optional<CZRString> address = port ? ResolveHost(port->host) : std::nullopt;
    if (!address)
        return {};
    if (port->share)
        return {ZRRouteCode::SharePath, *address, *port->share, *port->share};
    return {ZRRouteCode::Network, *address, queue.name, {}};
}

ZRResolvedName ResolveConnectedQueue(const platform::LocalPrinter& queue)
{
    const std::optional<CZRString> server = ResolveHost(GetServerHost(queue.serverName));
    if (!server)
        return ResolveByPortName(queue);
    if (IsLocalPortName(queue.portName))
        return {ZRRouteCode::ServerLocalPort, *server, queue.name, {}};
    return {ZRRouteCode::ServerNetworkPort, *server, queue.name, queue.portName};
}

} // namespace

CZRLocalPortResolver::CZRLocalPortResolver(CZRThreadGroup& threads, AddressSearch searchAddress,
                                           CZRStopToken stop)
    : m_threads(threads),
      m_searchAddress(std::move(searchAddress)),
      m_stop(std::move(stop))
{}

ZRResolvedName CZRLocalPortResolver::Resolve(std::string_view name) const
{
    if (name.empty())
        return {};
    if (const std::optional<Queue> queue = ClassifyQueue(name))
        return queue->connection ? ResolveConnectedQueue(queue->printer) : ResolveLocalQueue(queue->printer);
    if (const std::optional<CZRString> address = ResolveHost(name))
        return {ZRRouteCode::Network, *address, {}, {}};
    return {};
}

std::vector<std::string> CZRLocalPortResolver::ListLocalQueues()
{
    std::vector<std::string> names;
    for (const platform::LocalPrinter& queue : platform::GetSpoolerQueries().enumLocalPrinters()) {
        if (IsLocalPortName(queue.portName))
            names.push_back(queue.name);
    }
    return names;
}

std::vector<std::string> CZRLocalPortResolver::ListSharedQueues(const CZRStopToken& stop)
{
    std::vector<std::string> names;
    for (const platform::LocalPrinter& queue : platform::GetSpoolerQueries().enumConnectedPrinters()) {
        if (!stop.IsStopRequested() && CanResolveHost(GetServerHost(queue.serverName)))
            names.push_back(queue.name);
    }
    return names;
}

// The computer's own queues come first.
std::optional<CZRLocalPortResolver::Queue> CZRLocalPortResolver::ClassifyQueue(std::string_view name)
{
    const platform::SpoolerQueries& spooler = platform::GetSpoolerQueries();
    for (const bool connections : {false, true}) {
        if (std::optional<platform::LocalPrinter> printer =
                FindPrinter(connections ? spooler.enumConnectedPrinters() : spooler.enumLocalPrinters(), name,
                            connections))
            return Queue{std::move(*printer), connections};
    }
    return std::nullopt;
}

// The first that goes by the name, without regard to case. A connection goes by its own name only, and a
// queue of this computer also by its port and, when it is shared, by its share.
std::optional<platform::LocalPrinter>
CZRLocalPortResolver::FindPrinter(const std::vector<platform::LocalPrinter>& queues, std::string_view name,
                                  bool connections)
{
    const auto found = std::ranges::find_if(queues, [&](const platform::LocalPrinter& queue) {
        return connections ? ZREqualsNoCase(queue.name, name) : IsKnownAs(queue, name);
    });
    return found != queues.end() ? std::optional(*found) : std::nullopt;
}

ZRResolvedName CZRLocalPortResolver::ResolveLocalQueue(const platform::LocalPrinter& queue) const
{
    if (IsLocalPortName(queue.portName))
        return {ZRRouteCode::LocalPort, {}, queue.name, {}};
    if (const std::optional<CZRString> address = LookupPortAddress(queue.portName))
        return {ZRRouteCode::Network, *address, queue.name, {}};
    return ResolveByPortName(queue);
}

std::optional<CZRString> CZRLocalPortResolver::LookupPortAddress(const std::string& port) const
{
    if (auto address = LookupWsdPort(port))
        return address;
    if (auto address = LookupKalvoNetPort(port))
        return address;
    if (auto address = LookupStandardTcpIpPort(port))
        return address;
    return LookupLprPort(port);
}

// The look-up needs a COM apartment of its own and cannot be interrupted, so it runs on a thread that
// owns its data and can be left to finish alone.
std::optional<CZRString> CZRLocalPortResolver::LookupWsdPort(const std::string& port) const
{
    if (!IsWsdPort(port))
        return std::nullopt;
    const auto address = std::make_shared<TZRAwaitedValue<CZRString>>();
    m_threads.Start(
        [address, port] { address->Supply(platform::GetPortMonitorQueries().findWsdAddress(port)); });
    return UnlessEmpty(address->Await(m_stop, ZRDeadlineIn(kWsdTimeOut)).value_or(""));
}

std::optional<CZRString> CZRLocalPortResolver::LookupKalvoNetPort(const std::string& port) const
{
    const uint32_t type = platform::GetPortMonitorQueries()
                              .getPortNumber(kKalvoNetMonitor, port, "PrinterAddressType")
                              .value_or(0);
    if (type == kKalvoNetMacAddress)
        return UnlessEmpty(m_searchAddress(ReadPortText(kKalvoNetMonitor, port, "MacAddress")));

    const CZRString address = ReadPortText(kKalvoNetMonitor, port, "PrinterAddress");
    return UnlessEmpty(type == kKalvoNetHostName ? ResolveHost(address).value_or(address) : address);
}

} // namespace zrcm
