#include "modules/transport/qbapi/ZRMDQBAPI.h"

#include "modules/transport/qbapi/ZRQBAPI.h"

namespace zrcm {

std::unique_ptr<IZRModInstanceIF> CZRMDQBAPI::onNew()
{
    return std::make_unique<CZRQBAPI>();
}

} // namespace zrcm
