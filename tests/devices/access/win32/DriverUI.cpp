// The stand-in is also the configuration module of its printer driver. The spooler asks that for the device
// mode of each queue it makes, and fails the queue without one.

#include <windows.h>

#include <algorithm>
#include <iterator>

namespace {

// What the spooler hands to DrvDocumentPropertySheets when it shows no dialogue.
struct DocumentPropertyHeader
{
    WORD cbSize;
    WORD reserved;
    HANDLE printer;
    LPWSTR pPrinterName;
    DEVMODEW* pInput;
    DEVMODEW* pOutput;
    DWORD outputSize;
    DWORD mode;
};

constexpr LONG kFailed = -1;
constexpr LONG kDone = IDOK;

} // namespace

extern "C" __declspec(dllexport) LONG DrvDocumentPropertySheets(void* pSheetInfo, LPARAM parameter)
{
    const auto* pHeader = reinterpret_cast<const DocumentPropertyHeader*>(parameter);
    if (pSheetInfo || !pHeader)
        return kFailed;
    if (!(pHeader->mode & DM_OUT_BUFFER) || !pHeader->pOutput)
        return sizeof(DEVMODEW);
    if (pHeader->outputSize < sizeof(DEVMODEW))
        return kFailed;

    DEVMODEW deviceMode{};
    deviceMode.dmSpecVersion = DM_SPECVERSION;
    deviceMode.dmSize = sizeof(DEVMODEW);
    if (pHeader->pPrinterName) {
        const size_t length = std::min(wcslen(pHeader->pPrinterName), std::size(deviceMode.dmDeviceName) - 1);
        std::copy_n(pHeader->pPrinterName, length, deviceMode.dmDeviceName);
    }
    *pHeader->pOutput = deviceMode;
    return kDone;
}

extern "C" __declspec(dllexport) DWORD DrvDeviceCapabilities(HANDLE, PWSTR, WORD, void*, DEVMODEW*)
{
    return GDI_ERROR;
}
