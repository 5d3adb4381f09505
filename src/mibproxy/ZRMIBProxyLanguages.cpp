#include "mibproxy/ZRMIBProxyDeviceId.h"

#include <algorithm>

namespace zrcm {
namespace {

// Token, family, description, addressabilities, character sets in and out, two-way. A token stands before
// any that is a beginning of it, and the empty one catches the rest.
constexpr ZRMIBLanguage kLanguages[] = {
    {"QRL", 1, "QRL", -1, -1, 2001, 2001, true},
    {"BDC", 1, "BDC", -1, -1, 2, 2001, true},
    {"PJL", 5, "PJL", -1, -1, 2001, 2001, true},
    {"WSCP24", 9, "WSC/P", -1, -1, 2, 2, false},
    {"WSCPL2", 9, "WSC/P2", -1, -1, 2, 2, false},
    {"WSCP2", 9, "WSC/P2", -1, -1, 2, 2, false},
    {"WSCP9", 9, "VZ", 216, 240, 2, 2, false},
    {"WSCPAGECOLOR", 1, "WSC/Page Color", -1, -1, 2, 2, false},
    {"WSCPAGES", 1, "WSC/PageS", -1, -1, 2, 2, true},
    {"WSCPAGE", 1, "WSC/Page", -1, -1, 2, 2, false},
    {"WSCPSUPER", 9, "WSC/P Super", -1, -1, 2, 2, false},
    {"PR201", 36, "PC-PR201H", 160, 120, 2, 2, false},
    {"PRPII9", 1, "I238x", 216, 240, 2, 2, false},
    {"PRPXL", 1, "I239x", 216, 120, 2, 2, false},
    {"OKI5530SC", 1, "OKI", 120, 180, 2, 2, false},
    {"POSTSCRIPT", 6, "Post Script", -1, -1, 2, 2001, true},
    {"PCLXL", 1, "PCL XL", 7200, 7200, 2, 2004, true},
    {"PCL", 3, "PCL", 7200, 7200, 2, 2001, true},
    {"HP ENHANCED PCL", 3, "PCL", 7200, 7200, 2, 2001, true},
    {"HPGL2", 4, "GL", -1, -1, 2, 2, false},
    {"KVGL", 4, "KV-GL", -1, -1, 2, 2001, true},
    {"", 1, "other", -1, -1, 2, 2, false},
};

} // namespace

const ZRMIBLanguage& CZRMIBProxyDeviceId::FindLanguage(std::string_view token)
{
    return *std::ranges::find_if(kLanguages,
                                 [&](const ZRMIBLanguage& row) { return token.starts_with(row.token); });
}

} // namespace zrcm
