#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrcm::platform {

// A print queue that is installed on this computer or that it is connected to.
struct LocalPrinter
{
    std::string name;
    std::string portName;
    std::string driverName;
    std::string serverName; // "\\HOST" for a connected queue.
    std::string shareName;
    bool shared = false;
};

struct PrinterPort
{
    std::string name;
    std::string monitorName;
};

struct PrinterDriver
{
    std::string name;
    std::string driverPath;
};

// The four words of a file version, two in each half.
struct FileVersion
{
    uint32_t mostSignificant = 0;
    uint32_t leastSignificant = 0;
};

// What the library asks about installed printers and their drivers. All text is UTF-8. A query
// that fails answers nothing, which is all that the POSIX back end ever answers.
struct SpoolerQueries
{
    // A value of a printer's configuration, read as text up to its first zero character.
    std::function<std::optional<std::string>(std::string_view printer, std::string_view key,
                                             std::string_view value)>
        getPrinterData;
    std::function<std::vector<LocalPrinter>()> enumLocalPrinters;
    // The shared queues of other computers that this one is connected to.
    std::function<std::vector<LocalPrinter>()> enumConnectedPrinters;
    std::function<std::vector<PrinterPort>()> enumPorts;
    // The drivers for this machine's architecture.
    std::function<std::vector<PrinterDriver>()> enumPrinterDrivers;
    // The version resource of a library; zero without one.
    std::function<FileVersion(std::string_view path)> getFileVersion;
};

// The queries in force, at first the system's. A test machine has no printers, so tests replace
// entries here, while no other thread is using them.
SpoolerQueries& GetSpoolerQueries();

} // namespace zrcm::platform
