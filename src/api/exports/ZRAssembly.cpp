// What a stream of the shipped library is made of.

#include "api/common/ZRResult.h"
#include "api/request/ZRFunction.h"
#include "api/stream/ZRStreamAPI.h"
#include "framework/definitions/ZRBuiltInDefinitions.h"
#include "modules/discovery/execfunc/ZRMDExecFunc.h"
#include "modules/discovery/probe/ZRMDProbe.h"
#include "modules/discovery/slp/ZRMDSLP.h"
#include "modules/discovery/zrpc/ZRMDZRPC.h"
#include "modules/snmp/ZRMDSNMP.h"
#include "modules/transport/local/ZRMDLocalManager.h"
#include "modules/transport/qbapi/ZRMDQBAPI.h"
#include "modules/transport/socket/ZRMDSock.h"
#include "modules/webservice/http/ZRMDHTTPUDP.h"
#include "modules/webservice/soap/ZRMDSOAP.h"

#include <zrcm/zrcm.h>

namespace zrcm {

void AddAllModuleStaticLibraries(CZRCMApi& api)
{
    api.AddModuleStaticLibrary("ZRMDExecFunc", std::make_unique<CZRMDExecFunc>());
    api.AddModuleStaticLibrary("ZRMDProbe", std::make_unique<CZRMDProbe>());
    api.AddModuleStaticLibrary("ZRMDZRPC", std::make_unique<CZRMDZRPC>());
    api.AddModuleStaticLibrary("ZRMDSLP", std::make_unique<CZRMDSLP>());
    api.AddModuleStaticLibrary("ZRMDSNMP", std::make_unique<CZRMDSNMP>());
    api.AddModuleStaticLibrary("ZRMDSock", std::make_unique<CZRMDSock>());
    api.AddModuleStaticLibrary("ZRMDLocal", std::make_unique<CZRMDLocalManager>());
    api.AddModuleStaticLibrary("ZRMDQBAPI", std::make_unique<CZRMDQBAPI>());
    api.AddModuleStaticLibrary("ZRMDSOAP", std::make_unique<CZRMDSOAP>());
    api.AddModuleStaticLibrary("ZRMDHTTPUDP", std::make_unique<CZRMDHTTPUDP>());
}

} // namespace zrcm

ZRStream* ZRCreateStream()
{
    using namespace zrcm;
    ZRStream* stream = nullptr;
    ZRIgnoreFailure([&] {
        stream = new CZRStreamAPI({
            .builtInDefinitions = ZRGetBuiltInDefinitions(),
            .registerModules = AddAllModuleStaticLibraries,
            .createTranslator = [](CZRCMApi& api) { return std::make_unique<CZRFunction>(api); },
        });
    });
    return stream;
}
