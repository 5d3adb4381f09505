#pragma once

#include "framework/module/ZRModule.h"

namespace zrcm {

inline constexpr ZR_CONST_STR kHTTPUDPModule = "ZRMDHTTPUDP";

// The module that carries HTTP in datagrams. It has neither definitions nor state.
class CZRMDHTTPUDP final : public CZRModule
{
protected:
    std::unique_ptr<IZRModInstanceIF> onNew() override;
};

} // namespace zrcm
