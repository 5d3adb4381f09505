#include "api/request/named/ZRNamedRequest.h"

#include "api/request/ZRResponseDocument.h"
#include "api/request/named/ZRFreeFields.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "mibproxy/ZRRetrofitMIBProxyWrapper.h"

namespace zrcm {
namespace {

// The local module ends well even when the printer did not answer, and leaves a negative number here.
constexpr std::string_view kLocalStatusResult = "Local.qbGetStatus.Result";

constexpr uint32_t kEmulationInterfaceType = 3;
constexpr uint32_t kEmulationInterfaceLevel = 3;

void EmulateMIB(CZRProperty& root, bool network)
{
    CZRRetrofitMIBProxyWrapper emulation;
    emulation.Initialize();
    emulation.SetInterfaceType(kEmulationInterfaceType);
    emulation.SetInterfaceLevel(kEmulationInterfaceLevel);
    emulation.SetPrintStatusToProperty(root, network);
}

CZRXmlElement* AppendWithId(CZRXmlElement& parent, std::string_view tag, std::string_view id)
{
    CZRXmlElement* pElement = parent.AppendElement(tag);
    pElement->SetAttribute("id", id);
    return pElement;
}

} // namespace

CZRNamedRequest::CZRNamedRequest(ZRRequestContext context, ZRServicePtr service, CZRRequestDataList items)
    : m_context(std::move(context)),
      m_service(std::move(service)),
      m_items(std::move(items))
{}

ZRFunctionCall CZRNamedRequest::Prepare()
{
    CZRTarget& target = m_context.route.GetTarget();
    const CZRTargetLock lock(target);
    if (m_context.type == ZRRequestType::GetData)
        m_service->ClearListValues(target.GetProperties());
    if (CZRProperty* pResult = lock.GetProperty(kLocalStatusResult))
        pResult->Clear();
    return m_context.route.Prepare(m_service->packetList);
}

ZRResponse CZRNamedRequest::BuildResponse()
{
    CZRResponseDocument response(m_context, false);
    CZRXmlElement& top = response.AppendGroup();
    const std::string_view id = m_service->id;
    top.SetAttribute("id", id.find(kFreeFieldsId) != std::string_view::npos ? kFreeFieldsId : id);

    CZRTarget& target = m_context.route.GetTarget();
    const CZRTargetLock lock(target);
    if (ZRReadProperty(&target, kLocalStatusResult).ToLong() < 0)
        return {ZR_ERROR_DEVICE, {}};
    EmulateMIB(target.GetProperties(), !m_context.route.UsesLocalChannel());
    BuildGetDataResult(top, target.GetProperties());
    return {ZR_OK, response.Save()};
}

void CZRNamedRequest::BuildGetDataResult(CZRXmlElement& top, CZRProperty& root) const
{
    using Kind = CZRRequestData::Kind;
    CZRXmlElement* pGroup = &top;
    CZRXmlElement* pList = &top; // The group again while no list is open.
    CZRXmlElement* pInnermost = &top;
    int32_t repetition = 0;

    for (const auto& [kind, name] : m_items) {
        switch (kind) {
        case Kind::Group: pGroup = AppendWithId(top, "Group", name); [[fallthrough]];
        case Kind::ExitList:
            pInnermost = pList = pGroup;
            repetition = 0;
            break;
        case Kind::List:
            pInnermost = pList = AppendWithId(*pGroup, "List", name);
            repetition = 0;
            break;
        case Kind::Sub:
            pInnermost = AppendWithId(*pList, "Group", name);
            pInnermost->SetAttribute("index", std::to_string(++repetition));
            break;
        case Kind::Field: {
            const CZRProperty* pValue =
                root.GetProperty(m_service->GetPropertyPath(name, repetition, root), true);
            AppendWithId(*pInnermost, "d", name)->SetText(ValueToText(pValue).ToString());
            break;
        }
        }
    }
}

} // namespace zrcm
