#pragma once

#include "foundation/text/ZRString.h"
#include "platform/Spooler.h"

#include <cstdint>
#include <string_view>

namespace zrcm {

enum class ZRWindowsBitness : int32_t { Native32 = 1, Wow64 = 2, Native64 = 3 };

// Questions to the printing system and the operating system. All text is UTF-8.
class CZRSystemUtility
{
public:
    // The results of the two printer queries. A failed one leaves its output alone.
    static constexpr int32_t kSucceeded = 0;
    static constexpr int32_t kFailed = -1;

    CZRSystemUtility() = delete;

    // Reads one value of a printer's configuration as text.
    static int32_t GetPrinterData(std::string_view printerName, std::string_view keyName,
                                  std::string_view valueName, CZRString& value);
    // Gives the driver folder of the first local printer that has this name, port or driver name,
    // in any letter case.
    static int32_t FindPrinterDriver(std::string_view name, CZRString& driverFolder);
    // Zero for a file without version information.
    static platform::FileVersion GetFileVersion(std::string_view path);

    static bool IsWow64();
    static bool IsNative64BitSystem();
    static ZRWindowsBitness GetWindowsBitness();
};

} // namespace zrcm
