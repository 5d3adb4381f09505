#include "modules/transport/local/ZRLocalDataFormat.h"

#include "foundation/error/ZROperation.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "modules/transport/local/ZRLocalCommandData.h"
#include "modules/transport/local/ZRMDLocalManager.h"
#include "xml/ZRXmlElement.h"

namespace zrcm {

void CZRLocalDataFormat::Analyzes(const CZRXmlElement& element)
{
    m_resultText = element.GetAttribute("result");
    m_result = m_resultText.ToInt(0);
    m_default = element.GetAttributeBool("default");
    CZRLocalFieldList::Analyzes(element);
}

CZRLocalCommandData CZRLocalDataFormat::MakeCommandData(CZRTarget* pTarget) const
{
    return ZROperation(kLocalModule, [&] {
        const CZRTargetLock lock(pTarget);
        return pTarget ? Encode(pTarget->GetProperties()) : CZRLocalCommandData();
    });
}

void CZRLocalDataFormat::ExpandCommandData(const CZRLocalCommandData& reply, CZRTarget* pTarget,
                                           uint32_t rowCount) const
{
    ZROperation(kLocalModule, [&] {
        const CZRTargetLock lock(pTarget);
        if (pTarget)
            Decode(reply, pTarget->GetProperties(), rowCount);
    });
}

} // namespace zrcm
