#include "foundation/system/ZRSystemUtility.h"

#include "foundation/system/ZRFileUtility.h"
#include "platform/SystemInfo.h"

#include <algorithm>

namespace zrcm {

int32_t CZRSystemUtility::GetPrinterData(std::string_view printerName, std::string_view keyName,
                                         std::string_view valueName, CZRString& value)
{
    if (printerName.empty() || keyName.empty() || valueName.empty())
        return kFailed;
    const auto text = platform::GetSpoolerQueries().getPrinterData(printerName, keyName, valueName);
    if (!text)
        return kFailed;
    value = *text;
    return kSucceeded;
}

int32_t CZRSystemUtility::FindPrinterDriver(std::string_view name, CZRString& driverFolder)
{
    if (name.empty())
        return kFailed;

    const platform::SpoolerQueries& spooler = platform::GetSpoolerQueries();
    const auto printers = spooler.enumLocalPrinters();
    const auto printer = std::ranges::find_if(printers, [&](const platform::LocalPrinter& candidate) {
        return ZREqualsNoCase(name, candidate.name) || ZREqualsNoCase(name, candidate.portName) ||
               ZREqualsNoCase(name, candidate.driverName);
    });
    if (printer == printers.end())
        return kFailed;

    const auto drivers = spooler.enumPrinterDrivers();
    const auto driver = std::ranges::find(drivers, printer->driverName, &platform::PrinterDriver::name);
    if (driver == drivers.end())
        return kFailed;

    CZRString driverFile;
    CZRFileUtility::SplitPath(driver->driverPath, driverFolder, driverFile);
    return kSucceeded;
}

platform::FileVersion CZRSystemUtility::GetFileVersion(std::string_view path)
{
    return path.empty() ? platform::FileVersion() : platform::GetSpoolerQueries().getFileVersion(path);
}

bool CZRSystemUtility::IsWow64()
{
    return platform::IsEmulated32BitProcess();
}

bool CZRSystemUtility::IsNative64BitSystem()
{
    return platform::Is64BitSystem();
}

ZRWindowsBitness CZRSystemUtility::GetWindowsBitness()
{
    if (IsWow64())
        return ZRWindowsBitness::Wow64;
    return IsNative64BitSystem() ? ZRWindowsBitness::Native64 : ZRWindowsBitness::Native32;
}

} // namespace zrcm
