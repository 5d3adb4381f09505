#include "modules/discovery/slp/ZRSLP.h"

#include "framework/module/ZRModuleInstance.h"
#include "framework/module/ZRModuleSettings.h"

namespace zrcm {

void CZRSLP::CreateInstance(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    IZRModInstanceIF::CreateInstance(instance, params);
    m_request.Allocate(GetPacketSize());
    m_reply.Allocate(GetPacketSize());
}

void CZRSLP::CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    ZROperation(kSLPModule, [&] {
        const CZRSLPPacketList* pList = m_module.FindPacketList(ZRGetPacketListName(params));
        if (!pList)
            return;
        getConsts(instance);

        const CZRString method = params.GetMethodName();
        if (method == "AttrRqst") {
            pList->Request(instance, *this);
        } else if (method == "AttrRply") {
            if (m_replyData.Recv(instance, *this))
                params.GetResult().SetBool(true);
        } else if (method == "Request") {
            pList->Request(instance, *this);
            m_replyData.Recv(instance, *this);
        } else {
            ZRRaise<EZRUnsupportedException>(kSLPModule, method);
        }
    });
}

} // namespace zrcm
