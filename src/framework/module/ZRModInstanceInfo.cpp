#include "framework/module/ZRModInstanceInfo.h"

#include "framework/controller/ZRModuleController.h"
#include "framework/definitions/ZRDefineFormatException.h"
#include "framework/module/ZRModule.h"
#include "framework/module/ZRModuleInstance.h"
#include "xml/ZRXmlElement.h"

#include <memory>
#include <utility>

namespace zrcm {
namespace {

CZRString AttributeOr(const CZRXmlElement& element, std::string_view name, const CZRString& fallback)
{
    const CZRString& value = element.GetAttribute(name);
    return value.IsEmpty() ? fallback : value;
}

} // namespace

CZRModInstanceInfo& CZRModInstanceInfo::operator=(const CZRModInstanceInfo& source)
{
    if (this != &source) {
        Copy(source);
        m_fields = source.m_fields;
    }
    return *this;
}

CZRModInstanceInfo::~CZRModInstanceInfo()
{
    RemoveAll();
}

void CZRModInstanceInfo::Load(const CZRXmlElement& element)
{
    m_fields.moduleName = element.GetAttribute("module");
    if (m_fields.moduleName.IsEmpty())
        ZRRaise<EZRDefineFormatException>(kFrameworkModule, element.GetTagName(), "module");
    m_fields.method = AttributeOr(element, "method", m_fields.key);
    m_fields.methodRecv = AttributeOr(element, "methodRecv", m_fields.method);
    m_fields.onStartMethod = element.GetAttribute("onStartMethod");
    m_fields.onEndMethod = element.GetAttribute("onEndMethod");
}

CZRModuleInstance* CZRModInstanceInfo::CreateInstance(const CZRModuleParamCollection& params,
                                                      CZRModuleInstance* pParent) const
{
    const CZRModuleController* pController = params.GetController();
    if (!pController || !GetModule())
        ZRRaise<EZRNullObjectException>(kFrameworkModule);
    if (!pController->IsEnabled(*this))
        return nullptr;

    std::unique_ptr<IZRModInstanceIF> object = GetModule()->CreateInstance(*this, params);
    std::unique_ptr<CZRModuleInstance> top;
    CZRModuleInstance* pInstance = nullptr;
    ZRFailure failure = ZRTry(kFrameworkModule, [&] {
        if (!pParent)
            top = std::make_unique<CZRModuleInstance>(pController->GetApi());
        pInstance = pParent ? pParent->Create(GetName()) : top.get();
        pInstance->Initialize(std::move(object), *this, params);
    });
    if (!failure)
        return pParent ? pInstance : top.release();

    // A half-built child stays with its parent, and is destroyed when the failure reaches the top.
    ZRTry(kFrameworkModule, [&] {
        if (object)
            GetModule()->DiscardInstance(std::move(object));
        else if (top)
            top->Destroy();
    });
    ZRRethrow(std::move(failure));
}

uint32_t CZRModInstanceInfo::GetPacketCount(std::string_view packetListName) const
{
    uint32_t count = GetModule() ? static_cast<uint32_t>(GetModule()->getPacketCount(packetListName)) : 0;
    for (const CZRModInstanceInfo* pChild : *this)
        count += pChild->GetPacketCount(packetListName);
    return count;
}

CZRModInstanceInfo* CZRModInstanceInfo::NewElement(std::string_view key)
{
    auto child = std::make_unique<CZRModInstanceInfo>();
    child->m_fields.key = key;
    return child.release();
}

} // namespace zrcm
