#include "e2e/Spooler.h"

#include "platform/PortMonitors.h"
#include "platform/Spooler.h"

#include <map>
#include <variant>

namespace zrcm::test {
namespace {

constexpr const char* kDriverName = "Stand-in";

} // namespace

struct Spooler::State
{
    // Monitor, port and name.
    using Key = std::tuple<std::string, std::string, std::string>;

    template <class Value>
    std::optional<Value> Find(std::string_view monitor, std::string_view port, std::string_view name) const
    {
        const auto found = portValues.find(Key(monitor, port, name));
        return found == portValues.end() ? std::nullopt : std::optional(std::get<Value>(found->second));
    }

    std::vector<std::string> ListPorts(std::string_view monitor) const
    {
        std::vector<std::string> ports;
        for (const auto& [key, value] : portValues) {
            if (std::get<0>(key) == monitor)
                ports.push_back(std::get<1>(key));
        }
        return ports;
    }

    const platform::SpoolerQueries systemSpooler = platform::GetSpoolerQueries();
    const platform::PortMonitorQueries systemMonitors = platform::GetPortMonitorQueries();
    std::vector<platform::LocalPrinter> queues;
    std::vector<platform::LocalPrinter> connections;
    std::map<Key, std::variant<std::string, uint32_t>> portValues;
};

Spooler::Spooler() : m_state(std::make_unique<State>())
{
    platform::SpoolerQueries& spooler = platform::GetSpoolerQueries();
    spooler.enumLocalPrinters = [this] { return m_state->queues; };
    spooler.enumConnectedPrinters = [this] { return m_state->connections; };
    spooler.getPrinterData = [this](auto...) { return m_driver.FileName(); };
    spooler.enumPrinterDrivers = [this] {
        return std::vector<platform::PrinterDriver>{{kDriverName, m_driver.Folder() + "\\driver.dll"}};
    };

    platform::PortMonitorQueries& monitors = platform::GetPortMonitorQueries();
    monitors.enumConfiguredPorts = [this](std::string_view monitor) { return m_state->ListPorts(monitor); };
    monitors.getPortText = [this](auto... key) { return m_state->Find<std::string>(key...); };
    monitors.getPortNumber = [this](auto... key) { return m_state->Find<uint32_t>(key...); };
}

Spooler::~Spooler()
{
    platform::GetSpoolerQueries() = m_state->systemSpooler;
    platform::GetPortMonitorQueries() = m_state->systemMonitors;
}

void Spooler::AddQueue(const std::string& name, const std::string& port)
{
    m_state->queues.push_back({.name = name, .portName = port, .driverName = kDriverName});
}

void Spooler::Connect(const std::string& server, const std::string& share, const std::string& port)
{
    const std::string serverName = R"(\\)" + server;
    m_state->connections.push_back(
        {.name = serverName + "\\" + share, .portName = port, .serverName = serverName, .shareName = share});
}

void Spooler::SetPortValue(const std::string& monitor, const std::string& port, const std::string& name,
                           const std::string& text)
{
    m_state->portValues[{monitor, port, name}] = text;
}

void Spooler::SetPortValue(const std::string& monitor, const std::string& port, const std::string& name,
                           uint32_t number)
{
    m_state->portValues[{monitor, port, name}] = number;
}

} // namespace zrcm::test
