#include "platform/Spooler.h"

#include "platform/win32/FileCalls.h"
#include "platform/win32/SystemLibrary.h"

#include <windows.h>

#include <winspool.h>

#include <memory>
#include <span>

namespace zrcm::platform {
namespace {

std::string TextOf(const wchar_t* pText)
{
    return pText ? FromWide(pText) : std::string();
}

std::string FromAnsi(const char* pText)
{
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, pText, -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, pText, -1, wide.data(), static_cast<int>(wide.size()));
    return TextOf(wide.c_str());
}

// Runs one of the spooler's enumerations and converts each record. The room it needs can grow from one call
// to the next.
template <class Record>
auto Enumerate(const auto& query, const auto& convert)
{
    constexpr int kAttempts = 4;
    std::vector<decltype(convert(Record()))> items;
    std::vector<BYTE> buffer;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        DWORD needed = 0;
        DWORD count = 0;
        if (query(buffer.data(), static_cast<DWORD>(buffer.size()), &needed, &count)) {
            for (const Record& record : std::span(reinterpret_cast<const Record*>(buffer.data()), count))
                items.push_back(convert(record));
            break;
        }
        if (needed <= buffer.size())
            break;
        buffer.assign(needed, 0);
    }
    return items;
}

std::optional<std::string> ReadPrinterData(std::string_view printerName, std::string_view key,
                                           std::string_view value)
{
    HANDLE handle = nullptr;
    if (!OpenPrinterW(ToWide(printerName).data(), &handle, nullptr))
        return std::nullopt;
    const std::unique_ptr<void, decltype(&ClosePrinter)> printer(handle, ClosePrinter);

    const std::wstring wideKey = ToWide(key);
    const std::wstring wideValue = ToWide(value);
    DWORD type = 0;
    DWORD size = 0;
    GetPrinterDataExW(handle, wideKey.c_str(), wideValue.c_str(), &type, nullptr, 0, &size);
    if (size == 0)
        return std::nullopt;

    // The spare characters end a value that lacks its terminator.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 2);
    if (GetPrinterDataExW(handle, wideKey.c_str(), wideValue.c_str(), &type,
                          reinterpret_cast<BYTE*>(data.data()), size, &size) != ERROR_SUCCESS)
        return std::nullopt;
    // A driver that stores text as a binary value writes it in the ANSI code page.
    const bool wide = type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
    return wide ? TextOf(data.data()) : FromAnsi(reinterpret_cast<const char*>(data.data()));
}

std::vector<LocalPrinter> ListPrinters(DWORD flags)
{
    return Enumerate<PRINTER_INFO_2W>(
        [flags](auto... output) { return EnumPrintersW(flags, nullptr, 2, output...); },
        [](const PRINTER_INFO_2W& printer) {
            return LocalPrinter{.name = TextOf(printer.pPrinterName),
                                .portName = TextOf(printer.pPortName),
                                .driverName = TextOf(printer.pDriverName),
                                .serverName = TextOf(printer.pServerName),
                                .shareName = TextOf(printer.pShareName),
                                .shared = (printer.Attributes & PRINTER_ATTRIBUTE_SHARED) != 0};
        });
}

std::vector<PrinterPort> ListPorts()
{
    return Enumerate<PORT_INFO_2W>([](auto... output) { return EnumPortsW(nullptr, 2, output...); },
                                   [](const PORT_INFO_2W& port) {
                                       return PrinterPort{TextOf(port.pPortName), TextOf(port.pMonitorName)};
                                   });
}

std::vector<PrinterDriver> ListPrinterDrivers()
{
    return Enumerate<DRIVER_INFO_2W>(
        [](auto... output) { return EnumPrinterDriversW(nullptr, nullptr, 2, output...); },
        [](const DRIVER_INFO_2W& driver) {
            return PrinterDriver{TextOf(driver.pName), TextOf(driver.pDriverPath)};
        });
}

FileVersion ReadFileVersion(std::string_view path)
{
    const SystemLibrary library(L"Version.dll");
    const auto getSize = library.Find<decltype(GetFileVersionInfoSizeW)>("GetFileVersionInfoSizeW");
    const auto getInfo = library.Find<decltype(GetFileVersionInfoW)>("GetFileVersionInfoW");
    const auto queryValue = library.Find<decltype(VerQueryValueW)>("VerQueryValueW");
    if (!getSize || !getInfo || !queryValue)
        return {};

    const std::wstring native = ToNativePath(path);
    std::vector<BYTE> info(getSize(native.c_str(), nullptr));
    void* pValue = nullptr;
    UINT valueSize = 0;
    if (info.empty() || !getInfo(native.c_str(), 0, static_cast<DWORD>(info.size()), info.data()) ||
        !queryValue(info.data(), L"\\", &pValue, &valueSize) || valueSize < sizeof(VS_FIXEDFILEINFO))
        return {};
    const auto* pFixed = static_cast<const VS_FIXEDFILEINFO*>(pValue);
    return {pFixed->dwFileVersionMS, pFixed->dwFileVersionLS};
}

} // namespace

SpoolerQueries& GetSpoolerQueries()
{
    static SpoolerQueries queries = {
        .getPrinterData = ReadPrinterData,
        .enumLocalPrinters = [] { return ListPrinters(PRINTER_ENUM_LOCAL); },
        .enumConnectedPrinters = [] { return ListPrinters(PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_SHARED); },
        .enumPorts = ListPorts,
        .enumPrinterDrivers = ListPrinterDrivers,
        .getFileVersion = ReadFileVersion,
    };
    return queries;
}

} // namespace zrcm::platform
