#include "modules/webservice/http/ZRHTTPUDP.h"

#include "foundation/error/ZROperation.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleInstance.h"
#include "framework/module/ZRModuleSettings.h"
#include "modules/webservice/http/ZRHTTPUDPExchange.h"
#include "modules/webservice/http/ZRMDHTTPUDP.h"

namespace zrcm {
namespace {

// Gives the peer time to prepare its response.
constexpr int32_t kPauseBeforeDownload = 100;

constexpr std::pair<std::string_view, CZRString ZRHTTPUDPSettings::*> kTextSettings[] = {
    {"toMACAddressPath", &ZRHTTPUDPSettings::toMACAddressPath},
    {"toMACAddress", &ZRHTTPUDPSettings::toMACAddress},
    {"requestURI", &ZRHTTPUDPSettings::requestURI},
    {"contentType", &ZRHTTPUDPSettings::contentType},
    {"contentTypePath", &ZRHTTPUDPSettings::contentTypePath},
};

const CZRVariant* FindOfType(const CZRModuleParamCollection& params, std::string_view name,
                             ZRVariantType type)
{
    const CZRVariant* pParam = params.Find(name);
    return pParam && pParam->GetType() == type ? pParam : nullptr;
}

} // namespace

void CZRHTTPUDP::CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    ZROperation(kHTTPUDPModule, [&] {
        getConsts(instance);
        getParams(params);
        if (params.GetMethodName() != "Post")
            ZRRaise<EZRUnsupportedException>(kHTTPUDPModule, params.GetMethodName());
        Post(instance);
    });
}

void CZRHTTPUDP::getConsts(const CZRModuleInstance& instance)
{
    const CZRModuleSettings constants(instance);
    for (const auto& [name, setting] : kTextSettings)
        m_settings.*setting = constants.GetConstText(name, m_settings.*setting);
    if (const std::optional<CZRString> text = constants.FindConst("addContentType"))
        m_settings.addContentType = text->ToBool(false);
}

void CZRHTTPUDP::getParams(const CZRModuleParamCollection& params)
{
    for (const auto& [name, setting] : kTextSettings) {
        if (const CZRVariant* pParam = params.Find(name))
            m_settings.*setting = pParam->ToString();
    }
    if (const CZRVariant* pParam = params.Find("responseRootPath"))
        m_settings.responseRootPath = pParam->ToString();
    if (const CZRVariant* pParam = FindOfType(params, "addContentType", ZRVariantType::Bool))
        m_settings.addContentType = pParam->GetBool();
    if (const CZRVariant* pParam = FindOfType(params, "timeout", ZRVariantType::Long))
        m_settings.timeout = pParam->ToUInt();
    if (const CZRVariant* pParam = FindOfType(params, "retry", ZRVariantType::Long))
        m_settings.retry = pParam->ToUInt();

    const CZRTargetLock target(params.GetTarget());
    if (const CZRProperty* pType =
            m_settings.addContentType ? target.GetProperty(m_settings.contentTypePath) : nullptr)
        m_settings.contentType = pType->ToString();
    if (const CZRProperty* pAddress = target.GetProperty(m_settings.toMACAddressPath))
        m_settings.toMACAddress = pAddress->ToString();
}

void CZRHTTPUDP::Post(CZRModuleInstance& instance)
{
    if (!instance.GetFirstChild() || m_sendStream.GetSize() == 0)
        return;
    CZRModuleInstance& socket = *instance.PrepareFirstChild();
    CZRHTTPUDPExchange exchange(socket, m_settings);
    m_recvStream.Clear();
    if (!exchange.sendRequest(m_sendStream.GetBytes()))
        return;

    socket.SleepUnlessStopped(kPauseBeforeDownload);
    if (const std::optional<std::string> body = exchange.recvResponse())
        exchange.GetLastDataReply().StoreResponse(socket.GetParams(), m_recvStream, *body);
}

} // namespace zrcm
