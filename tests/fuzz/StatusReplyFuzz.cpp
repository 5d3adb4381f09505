// The input is status replies of one printer, in any of the three forms, with "|||" between them.

#include "foundation/ZRTypes.h"
#include "mibproxy/ZRMIBProxyStatus.h"

using namespace zrcm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr std::string_view kSeparator = "|||";
    // One object takes every reply in turn, so the state left by one reply meets the next, even
    // one of another form.
    CZRMIBProxyStatus status({"MDL:Model;", "00000"}, {});
    for (std::string_view rest = ZRAsText({data, size}); !rest.empty();) {
        const std::string_view reply = rest.substr(0, rest.find(kSeparator));
        // With no separator left, find gives npos and the reply is the whole rest, so the prefix
        // is capped at what remains.
        rest.remove_prefix(std::min(rest.size(), reply.size() + kSeparator.size()));
        status.Update(reply);
        status.GetHrDevice();
        // There is no emulator until a reply has parsed.
        if (const CZRMIBProxyEmulator* pPrinter = status.GetEmulator()) {
            pPrinter->GetHrStorage();
            pPrinter->GetPrtInput();
            pPrinter->GetPrtOutput();
            pPrinter->GetPrtMarker();
            pPrinter->GetPrtMarkerSupplies();
            pPrinter->GetPrtMarkerColorant();
            pPrinter->GetPrtMarkerColor();
            pPrinter->GetInputMediaCodes();
        }
    }
    return 0;
}
