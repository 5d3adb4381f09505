#include "modules/snmp/ZRMDSNMP.h"

#include "foundation/thread/ZRLock.h"
#include "framework/controller/ZRModuleController.h"
#include "framework/module/ZRModuleParam.h"
#include "modules/snmp/ZRSNMP.h"
#include "modules/snmp/ZRSNMPErrors.h"

namespace zrcm {

int32_t CZRMDSNMP::getPacketCount(std::string_view packetListName) const
{
    const CZRSNMPPacketList* pList = m_definitions.FindPacketList(packetListName);
    return pList ? static_cast<int32_t>(pList->GetPDUCount()) : 0;
}

void CZRMDSNMP::onInitialize(CZRModuleParamCollection& params)
{
    ZROperation(kSnmpModule, [&] {
        CZRModuleController& controller = *params.GetController();
        if (const CZRXmlDocument* pDocument = controller.GetDefineNode(kSnmpDocument)) {
            const CZRThreadLock lock(controller.GetDocumentsLock());
            m_definitions = CZRSNMPDefinitions(*pDocument);
        }
    });
}

void CZRMDSNMP::onTerminate(CZRModuleParamCollection& /*params*/)
{
    m_definitions = {};
}

std::unique_ptr<IZRModInstanceIF> CZRMDSNMP::onNew()
{
    return std::make_unique<CZRSNMP>(m_definitions);
}

} // namespace zrcm
