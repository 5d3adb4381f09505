#include "platform/Spooler.h"

namespace zrcm::platform {

SpoolerQueries& GetSpoolerQueries()
{
    static SpoolerQueries queries = {
        .getPrinterData = [](auto...) { return std::nullopt; },
        .enumLocalPrinters = [] { return std::vector<LocalPrinter>(); },
        .enumConnectedPrinters = [] { return std::vector<LocalPrinter>(); },
        .enumPorts = [] { return std::vector<PrinterPort>(); },
        .enumPrinterDrivers = [] { return std::vector<PrinterDriver>(); },
        .getFileVersion = [](std::string_view) { return FileVersion(); },
    };
    return queries;
}

} // namespace zrcm::platform
