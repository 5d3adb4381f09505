#pragma once

#include "framework/module/ZRModule.h"

namespace zrcm {

inline constexpr ZR_CONST_STR kProbeModule = "ZRMDProbe";

// The module "ZRMDProbe", the top of every discovery function. It has no state.
class CZRMDProbe final : public CZRModule
{
protected:
    std::unique_ptr<IZRModInstanceIF> onNew() override;
};

} // namespace zrcm
