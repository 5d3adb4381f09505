#include "modules/discovery/probe/ZRMDProbe.h"

#include "modules/discovery/probe/ZRProbe.h"

namespace zrcm {

std::unique_ptr<IZRModInstanceIF> CZRMDProbe::onNew()
{
    return std::make_unique<CZRProbe>();
}

} // namespace zrcm
