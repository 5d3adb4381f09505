#include "modules/webservice/http/ZRMDHTTPUDP.h"

#include "modules/webservice/http/ZRHTTPUDP.h"

namespace zrcm {

std::unique_ptr<IZRModInstanceIF> CZRMDHTTPUDP::onNew()
{
    return std::make_unique<CZRHTTPUDP>();
}

} // namespace zrcm
