#pragma once

#include "framework/module/ZRModule.h"

namespace zrcm {

inline constexpr ZR_CONST_STR kQBAPIModule = "ZRMDQBAPI";

// The device-access module, the transport of local commands to a printer on this computer.
class CZRMDQBAPI final : public CZRModule
{
protected:
    std::unique_ptr<IZRModInstanceIF> onNew() override;
};

} // namespace zrcm
