#include "framework/ZRCMApi.h"

#include "framework/module/ZRModule.h"

#include <utility>

namespace zrcm {

void CZRCMApi::Initialize(const CZRCMApiConfig* pConfig, IZRCustomCallbackIF* pCustomCallbackIF,
                          const ZRModuleRegistration& registerModules)
{
    m_controller.Initialize(pConfig, pCustomCallbackIF, registerModules);
}

void CZRCMApi::Terminate()
{
    m_controller.Terminate();
}

void CZRCMApi::AddModuleStaticLibrary(std::string_view name, std::unique_ptr<CZRModule> module)
{
    m_controller.AddModuleStaticLibrary(name, std::move(module));
}

ZRInstancePtr CZRCMApi::Probe(IZRFunctionListener* pListener, CZRTargetList* pTargetList,
                              std::string_view packetListName, std::string_view functionName,
                              CZRModuleParamCollection* pInitParams)
{
    if (!pListener)
        ZRRaise<EZRInvalidParamException>(kFrameworkModule);
    const ZRCallOptions options{.packetListName = packetListName,
                                .pListener = pListener,
                                .pTargetList = pTargetList,
                                .pInitParams = pInitParams};
    return m_controller.ExecFunction(nullptr, functionName, options);
}

uint32_t CZRCMApi::GetPacketCount(std::string_view functionName, std::string_view packetListName) const
{
    return m_controller.GetPacketCount(functionName, packetListName);
}

CZRXmlDocument* CZRCMApi::GetDefineNode(std::string_view name, bool create)
{
    return m_controller.GetDefineNode(name, create);
}

void CZRCMApi::SetConst(std::string_view name, std::optional<std::string_view> value,
                        std::string_view moduleName, std::string_view instanceKey)
{
    m_controller.SetConst(name, value, moduleName, instanceKey);
}

CZRString CZRCMApi::GetConst(std::string_view name, std::string_view moduleName,
                             std::string_view instanceKey) const
{
    return m_controller.GetConst(name, moduleName, instanceKey).value_or(CZRString());
}

ZRPropertyCollectionPtr CZRCMApi::CreatePropertyCollection(CZRProperty* pOwner)
{
    return m_controller.CreatePropertyCollection(pOwner);
}

void CZRCMApi::PostCallbackUser(std::unique_ptr<CZRCallbackInfo> record)
{
    m_controller.PostCallbackUser(std::move(record));
}

void CZRCMApi::PostCallbackUser(CZRModuleInstance* pInstance, CZRTarget* pTarget,
                                ZRCM_USER_CALLBACK pCallback, int32_t callbackId, void* pCallbackParam,
                                ZRFailure exception)
{
    m_controller.PostCallbackUser(pInstance, pTarget, pCallback, callbackId, pCallbackParam,
                                  std::move(exception));
}

void CZRCMApi::RemoveCallbackInfo(void* pCallbackParam)
{
    m_controller.RemoveCallbackInfo(nullptr, nullptr, pCallbackParam);
}

} // namespace zrcm
