#pragma once

#include "framework/module/ZRModule.h"

namespace zrcm {

// The module "ZRMDExecFunc", the top of every function that exchanges data with one device. It has no state.
class CZRMDExecFunc final : public CZRModule
{
protected:
    std::unique_ptr<IZRModInstanceIF> onNew() override;
};

} // namespace zrcm
