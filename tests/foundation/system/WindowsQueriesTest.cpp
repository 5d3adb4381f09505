// The answers that only the Windows back end can give.

#include "foundation/system/ZRFileUtility.h"
#include "foundation/system/ZRLocalizeUtility.h"
#include "foundation/system/ZRSystemUtility.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <winspool.h>
#undef GetPrinterData

namespace zrcm {
namespace {

// The value of CSIDL_SYSTEM, the folder in which the test expects kernel32.dll.
constexpr int32_t kSystemFolder = 37;

TEST(WindowsQueries, NameLocalesFoldersAndFileVersions)
{
    EXPECT_EQ(CZRLocalizeUtility::GetLocaleName(0x0411).View(), "ja-JP");
    EXPECT_TRUE(CZRFileUtility::Exists(CZRFileUtility::GetAppDataFolder(), ZRPathKind::Folder));

    const CZRString kernel = CZRFileUtility::GetSpecialFolder(kSystemFolder) + "\\kernel32.dll";
    // The upper 16 bits hold the major version: 10.0 is stored as 0x000A0000, and shifting gives
    // 10.
    EXPECT_GE(CZRSystemUtility::GetFileVersion(kernel).mostSignificant >> 16, 6U);
}

// The queue goes with the test's throw-away Windows.
TEST(WindowsQueries, ReadAnInstalledPrintersDataAndDriver)
{
    // The Windows structures take pointers to writable text, so the names live in strings that
    // last beyond the calls.
    std::wstring driverName = L"Queried Driver";
    std::wstring driverFile = L"C:\\windows\\system32\\wineps.drv";
    DRIVER_INFO_2W driver{
        3, driverName.data(), nullptr, driverFile.data(), driverFile.data(), driverFile.data()};
    // The driver has to be installed before the printer, which refers to it by name.
    // APD_COPY_FROM_DIRECTORY makes Windows accept the full file paths given in the structure.
    ASSERT_TRUE(AddPrinterDriverExW(nullptr, 2, reinterpret_cast<BYTE*>(&driver),
                                    APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY))
        << GetLastError();

    std::wstring printerName = L"受付";
    std::wstring port = L"LPT1:";
    std::wstring processor = L"WinPrint";
    std::wstring dataType = L"RAW";
    PRINTER_INFO_2W info{.pPrinterName = printerName.data(),
                         .pPortName = port.data(),
                         .pDriverName = driverName.data(),
                         .pPrintProcessor = processor.data(),
                         .pDatatype = dataType.data()};
    const HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    ASSERT_NE(printer, nullptr) << GetLastError();
    wchar_t wide[] = L"接続.dll";
    // Stored without a terminating zero, so the query has to end the text by its length. The wide
    // value is stored with its terminator, which must not show up in the result.
    BYTE unterminated[] = {'a', 'b', 'c'};
    SetPrinterDataExW(printer, L"Key", L"Wide", REG_SZ, reinterpret_cast<BYTE*>(wide), sizeof wide);
    SetPrinterDataExW(printer, L"Key", L"Bytes", REG_BINARY, unterminated, sizeof unterminated);

    CZRString text;
    // winspool.h defines this name as a macro; without the #undef above, the call would look for a
    // method of another name.
    EXPECT_EQ(CZRSystemUtility::GetPrinterData("受付", "Key", "Wide", text), 0);
    EXPECT_EQ(text.View(), "接続.dll");
    EXPECT_EQ(CZRSystemUtility::GetPrinterData("受付", "Key", "Bytes", text), 0);
    EXPECT_EQ(text.View(), "abc");
    EXPECT_EQ(CZRSystemUtility::GetPrinterData("受付", "Key", "Absent", text), -1);
    EXPECT_EQ(CZRSystemUtility::FindPrinterDriver("受付", text), 0);
    // The query gives a folder, so the driver's file in it is what proves it right.
    EXPECT_TRUE(CZRFileUtility::Exists(text + "\\wineps.drv")) << text.View();

    // Deleting needs the open handle, so closing it comes last.
    DeletePrinter(printer);
    ClosePrinter(printer);
}

} // namespace
} // namespace zrcm
