#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zrcm {

// A status reply does not tell everything about an older printer; its model's class supplies the rest.
struct ZRMIBModel
{
    std::string_view name; // as in the device ID, in any letter case
    int32_t modelClass;
};

// The models that are known by name. None is built in, so every printer gets the class for unknown ones.
struct ZRMIBProxyModels
{
    std::span<const ZRMIBModel> pagePrinters;       // classes 1 to 16
    std::span<const ZRMIBModel> inkjets;            // classes 1 to 26
    std::span<const ZRMIBModel> dotMatrixPrinters;  // classes 1 to 12
    std::span<const std::string_view> photoInkjets; // these misreport the inks of their second cartridge
};

} // namespace zrcm
