#include "api/request/named/ZRNamedRequest.h"

#include "api/device/ZRPrinterName.h"
#include "api/request/ZRInputStream.h"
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

} // namespace

CZRNamedRequest::CZRNamedRequest(ZRRequestContext context, ZRServicePtr service, CZRRequestDataList items)
    : m_context(std::move(context)),
      m_service(std::move(service)),
      m_items(std::move(items))
{}

// The fields themselves are left as they are until the exchange has ended, so that a reader never sees them
// half cleared, and a call that fails changes nothing.
ZRFunctionCall CZRNamedRequest::Prepare()
{
    CZRTarget& target = m_context.route.GetTarget();
    const CZRTargetLock lock(target);
    if (CZRProperty* pResult = lock.GetProperty(kLocalStatusResult))
        pResult->Clear();
    ZRFunctionCall call = m_context.route.Prepare(m_service->packetList);
    call.shown = m_service->GetShownFields();
    ShowNameSources(call.shown);
    return call;
}

ZRResponse CZRNamedRequest::BuildResponse()
{
    CZRInputStream response(m_context, false);
    CZRXmlElement& top = response.AppendGroup();
    const std::string_view id = m_service->id;
    top.SetAttribute("id", id.find(kFreeFieldsId) != std::string_view::npos ? kFreeFieldsId : id);

    CZRTarget& target = m_context.route.GetTarget();
    const CZRTargetLock lock(target);
    if (ZRReadProperty(&target, kLocalStatusResult).ToLong() < 0)
        return {ZR_ERROR_DEVICE, {}};
    // SNMP answers for its own lists; what the emulation, a local route or no module at all writes goes here.
    if (m_context.type == ZRRequestType::GetData)
        m_service->ClearUnreadValues(target.GetProperties(), target.GetExchangeRecord());
    NamePrinterAfterExchange(target);
    EmulateMIB(target.GetProperties(), !m_context.route.UsesLocalChannel());
    response.BuildGetDataResult(top, *m_service, m_items, target.GetProperties());
    return {ZR_OK, response.Save()};
}

} // namespace zrcm
