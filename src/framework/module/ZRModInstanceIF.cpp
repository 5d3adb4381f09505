#include "framework/module/ZRModInstanceIF.h"

#include "framework/module/ZRModuleInstance.h"

namespace zrcm {

void IZRModInstanceIF::CreateInstance(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    for (const CZRModInstanceInfo* pChild : instance.GetInstanceInfo())
        pChild->CreateInstance(params, &instance);
}

IZRStream& IZRModInstanceIF::GetSendStream()
{
    ZRRaise<EZRUnsupportedException>(kFrameworkModule, "GetSendStream");
}

IZRStream& IZRModInstanceIF::GetRecvStream()
{
    ZRRaise<EZRUnsupportedException>(kFrameworkModule, "GetRecvStream");
}

void IZRModInstanceIF::SetLastPacketStatus(ZRCM_PACKET_STATUS /*status*/)
{
    ZRRaise<EZRUnsupportedException>(kFrameworkModule, "SetLastPacketStatus");
}

} // namespace zrcm
