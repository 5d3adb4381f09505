/*
 * Installs a built library as a printer driver, loads the spooler's copy of it and adds print
 * queues that use it. Install yields the path of that copy, FindSymbol loads the library from
 * m_path, and AddQueue names the driver after its file, the same name under which Install
 * registered it. Failed spooler calls go through Check and become exceptions.
 */
#include "support/DeviceAccess.h"

#include <windows.h>

#include <winspool.h>

#include <stdexcept>

namespace zrcm::test {
namespace {

// Serves both as the version registered with the driver and as the name of the subfolder in which
// the copy is sought, so the two stay in step.
constexpr DWORD kDriverVersion = 3;

// Reads the thread's last error, so no other system call may come between the one that failed and
// this.
void Check(bool succeeded, const std::string& what)
{
    if (!succeeded)
        throw std::runtime_error(what + " failed with " + std::to_string(GetLastError()));
}

} // namespace

// The stand-in is the driver's only file, and gives it its name. The spooler copies it to its own folder.
std::string DeviceAccess::Install(const std::string& builtPath)
{
    char source[MAX_PATH];
    char* pFileName = nullptr;
    // pFileName points into source, at the part after the last backslash, so it is valid as long
    // as source is.
    Check(GetFullPathNameA(builtPath.c_str(), MAX_PATH, source, &pFileName), "GetFullPathName");
    char folder[MAX_PATH];
    DWORD size = 0;
    Check(GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), MAX_PATH, &size),
          "GetPrinterDriverDirectory");

    const std::string path = std::string(folder) + "\\" + std::to_string(kDriverVersion) + "\\" + pFileName;
    // If this process has the copy loaded, the driver is already installed and its file is in use,
    // so it is not copied again.
    if (!GetModuleHandleA(path.c_str())) {
        DRIVER_INFO_2A driver{kDriverVersion, pFileName, nullptr, source, source, source};
        Check(AddPrinterDriverExA(nullptr, 2, reinterpret_cast<BYTE*>(&driver),
                                  APD_COPY_ALL_FILES | APD_COPY_FROM_DIRECTORY),
              "AddPrinterDriverEx");
    }
    return path;
}

void* DeviceAccess::FindSymbol(const char* pName) const
{
    // The module is not freed, so the address found in it stays valid.
    const HMODULE library = LoadLibraryA(m_path.c_str());
    return library ? reinterpret_cast<void*>(GetProcAddress(library, pName)) : nullptr;
}

// The strings are taken by value because PRINTER_INFO_2W wants pointers to writable text.
void DeviceAccess::AddQueue(std::wstring name, std::wstring port) const
{
    const std::string fileName = FileName();
    std::wstring driverName(fileName.begin(), fileName.end());
    std::wstring processor = L"WinPrint";
    // A queue without a data type cannot be opened.
    std::wstring dataType = L"RAW";
    PRINTER_INFO_2W info{.pPrinterName = name.data(),
                         .pPortName = port.data(),
                         .pDriverName = driverName.data(),
                         .pPrintProcessor = processor.data(),
                         .pDatatype = dataType.data()};
    const HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    Check(printer, "AddPrinter");

    // The size is in bytes and includes the closing null: a name of 5 characters gives (5 + 1) * 2
    // = 12. The error is the return value here, not the last error.
    const DWORD error = SetPrinterDataExW(printer, L"PrinterDriverData", L"QBAPIB6Name", REG_SZ,
                                          reinterpret_cast<BYTE*>(driverName.data()),
                                          static_cast<DWORD>((driverName.size() + 1) * sizeof(wchar_t)));
    ClosePrinter(printer);
    // Check reads the last error, which ClosePrinter may have changed, so the saved result is put
    // there first.
    SetLastError(error);
    Check(error == ERROR_SUCCESS, "SetPrinterDataEx");
}

} // namespace zrcm::test
