#include "modules/discovery/execfunc/ZRMDExecFunc.h"

#include "modules/discovery/execfunc/ZRExecFunc.h"

namespace zrcm {

std::unique_ptr<IZRModInstanceIF> CZRMDExecFunc::onNew()
{
    return std::make_unique<CZRExecFunc>();
}

} // namespace zrcm
