// These install queues and write to HKEY_LOCAL_MACHINE, so they are for a throw-away Wine prefix.

#include "api/FakeStream.h"
#include "api/ports/ZRLocalPortResolver.h"
#include "platform/PortMonitors.h"

#include <windows.h>

#include <winspool.h>

namespace zrcm {
namespace {

const std::wstring kMonitors = LR"(SYSTEM\CurrentControlSet\Control\Print\Monitors\)";

// Returns nothing because ASSERT macros can only be used in a void function. The strings are local
// variables since the structures take pointers to writable text, and they have to live until the
// calls return.
void AddQueue(std::wstring name, std::wstring port)
{
    std::wstring driverName = L"Test driver";
    std::wstring file = LR"(C:\windows\system32\wineps.drv)";
    DRIVER_INFO_2W driver{3, driverName.data(), nullptr, file.data(), file.data(), file.data()};
    ASSERT_TRUE(AddPrinterDriverExW(nullptr, 2, reinterpret_cast<BYTE*>(&driver),
                                    APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY))
        << GetLastError();

    std::wstring processor = L"WinPrint";
    std::wstring dataType = L"RAW";
    PRINTER_INFO_2W printer{};
    printer.pPrinterName = name.data();
    printer.pPortName = port.data();
    printer.pDriverName = driverName.data();
    printer.pPrintProcessor = processor.data();
    printer.pDatatype = dataType.data();
    HANDLE handle = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    ASSERT_NE(handle, nullptr) << GetLastError();
    // Closes only the handle; the queue itself stays installed, so each queue needs a name of its
    // own.
    ClosePrinter(handle);
}

void SetValue(const std::wstring& key, const wchar_t* pName, DWORD type, const void* pData, size_t size)
{
    // Creates the key if it is missing, so callers need not build the path first.
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, (kMonitors + key).c_str(), pName, type, pData,
                              static_cast<DWORD>(size)),
              ERROR_SUCCESS);
}

// Without a terminator, as a careless monitor might store it.
void SetText(const std::wstring& key, const wchar_t* pName, std::wstring_view text, DWORD type = REG_SZ)
{
    SetValue(key, pName, type, (std::wstring(text) + L"9").c_str(), text.size() * sizeof(wchar_t));
}

std::string AddressOfQueueOn(const std::wstring& port)
{
    // Counts on over all calls, so that no queue name is used twice.
    static int32_t count = 0;
    AddQueue(L"Queue" + std::to_wstring(++count), port);
    CZRThreadGroup threads;
    // The lookup by MAC address is replaced by one that returns its input marked with "found",
    // which shows in the result whether it was asked.
    const CZRLocalPortResolver resolver(
        threads, [](const CZRString& mac) { return "found " + std::string(mac.View()); }, {});
    return resolver.Resolve("Queue" + std::to_string(count)).address.GetBuffer();
}

TEST(SystemPorts, ReadsEachMonitorsSettingsFromTheRegistry)
{
    const std::wstring tcp = LR"(Standard TCP/IP Port\Ports\)";
    SetText(tcp + L"ByAddress", L"IPAddress", L"10.0.0.1");
    SetText(tcp + L"ByName", L"IPAddress", L"");
    SetText(tcp + L"ByName", L"HostName", L"10.0.0.2:9100");
    SetText(tcp + L"Binary", L"IPAddress", L"10.0.0.3", REG_BINARY);
    SetText(tcp + L"Long", L"IPAddress", std::wstring(300, L'1'));
    SetText(LR"(LPR Port\Ports\Lpr)", L"Server Name", L"10.0.0.4");
    const std::wstring kalvo = LR"(KalvoNet Print Port\Ports\)";
    // Every key holds both an address and a MAC address, so the type alone chooses: 1 takes the
    // address with its port, 2 takes it without, and 4 looks up the MAC address.
    for (const DWORD type : {1, 2, 4}) {
        const std::wstring key = kalvo + L"Type" + std::to_wstring(type);
        SetValue(key, L"PrinterAddressType", REG_DWORD, &type, sizeof(type));
        SetText(key, L"PrinterAddress", L"10.0.0.5:515");
        SetText(key, L"MacAddress", L"A1");
    }

    // Port names are matched by case, although registry keys are not. A value that is not of a
    // text type, or has 300 characters, gives no address.
    const std::pair<const wchar_t*, const char*> kCases[] = {
        {L"ByAddress", "10.0.0.1"},
        {L"byaddress", ""},
        {L"ByName", "10.0.0.2"},
        {L"Binary", ""},
        {L"Long", ""},
        {L"Lpr", "10.0.0.4"},
        {L"Type1", "10.0.0.5:515"},
        {L"Type2", "10.0.0.5"},
        {L"Type4", "found A1"},
    };
    for (const auto& [pPort, pAddress] : kCases)
        EXPECT_EQ(AddressOfQueueOn(pPort), pAddress) << pPort;
}

TEST(SystemPorts, AskingCreatesNoKeyAndAPortThatIsNotWsdHasNoWsdAddress)
{
    EXPECT_TRUE(platform::GetPortMonitorQueries().enumConfiguredPorts("Absent").empty());
    HKEY key = nullptr;
    // Not finding the key afterwards proves that the question opened it without creating it.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (kMonitors + L"Absent").c_str(), 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(platform::GetPortMonitorQueries().findWsdAddress("LPT1:"), "");
    EXPECT_EQ(platform::GetPortMonitorQueries().findWsdAddress("WSD-absent"), "");
}

using SystemQueues = test::FakeStream;

TEST_F(SystemQueues, OpensAQueueByItsNameInUtf8OrInTheAnsiCodePage)
{
    // The last name below is the same word only in this code page, where the byte FC is the letter
    // that UTF-8 writes as C3 BC.
    ASSERT_EQ(GetACP(), 1252U);
    AddQueue(L"B\u00FCro", L"USB001");
    PutPrinter("B\xC3\xBCro", {.channels = {0x10010002}});
    EXPECT_EQ(Setting(Open("B\xC3\xBCro", 1001), "Route"), "LOCAL");
    // Asks for 2002 but sees the 1001 of the first opening, so both spellings have led to the same
    // queue.
    EXPECT_EQ(Setting(Open("B\xFCro", 2002), "TimeOut"), "1001");
}

} // namespace
} // namespace zrcm
