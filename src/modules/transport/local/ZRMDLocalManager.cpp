#include "modules/transport/local/ZRMDLocalManager.h"

#include "framework/controller/ZRModuleController.h"
#include "framework/definitions/ZRDefineAttribute.h"
#include "framework/module/ZRModuleParam.h"
#include "modules/transport/local/ZRLocalManager.h"
#include "xml/ZRXmlDocument.h"

#include <utility>

namespace zrcm {
namespace {

template <class Map>
const typename Map::mapped_type* FindNamed(const Map& definitions, std::string_view name)
{
    const auto position = definitions.find(name);
    return position == definitions.end() ? nullptr : &position->second;
}

template <class Map>
void AddNamed(Map& definitions, const CZRXmlElement& element)
{
    const CZRString& name = ZRRequireAttribute(kLocalModule, element, "name");
    if (definitions.contains(name))
        ZRRejectAttribute(kLocalModule, element, "name");
    typename Map::mapped_type definition;
    definition.Analyzes(element);
    definitions.emplace(name, std::move(definition));
}

} // namespace

int32_t CZRMDLocalManager::getPacketCount(std::string_view packetListName) const
{
    const CZRLocalCommandList* pList = FindCommandList(packetListName);
    return pList ? static_cast<int32_t>(pList->GetFunctionCount()) : 0;
}

const CZRLocalCommandList* CZRMDLocalManager::FindCommandList(std::string_view name) const
{
    return FindNamed(m_commandLists, name);
}

const CZRLocalCommandFormat* CZRMDLocalManager::FindCommandFormat(std::string_view name) const
{
    return FindNamed(m_commandFormats, name);
}

const CZRString* CZRMDLocalManager::FindKeyPropertyPath(std::string_view name) const
{
    return FindNamed(m_keyProperties, name);
}

void CZRMDLocalManager::onInitialize(CZRModuleParamCollection& params)
{
    CZRModuleController& controller = *params.GetController();
    const CZRThreadLock lock(controller.GetDocumentsLock());
    const CZRXmlDocument* pDocument = controller.GetDefineNode("Local");
    const CZRXmlElement* pRoot = pDocument ? pDocument->GetDocumentElement() : nullptr;
    if (!pRoot)
        return;
    for (const CZRXmlElement& element : pRoot->ChildElements())
        addDefinition(element);
}

void CZRMDLocalManager::onTerminate(CZRModuleParamCollection& /*params*/)
{
    m_commandLists.clear();
    m_commandFormats.clear();
}

std::unique_ptr<IZRModInstanceIF> CZRMDLocalManager::onNew()
{
    return std::make_unique<CZRLocalManager>(*this);
}

void CZRMDLocalManager::addDefinition(const CZRXmlElement& element)
{
    if (element.GetTagName() == "KeyProperty") {
        const CZRString& name = ZRRequireAttribute(kLocalModule, element, "name");
        m_keyProperties.insert_or_assign(name, ZRRequireAttribute(kLocalModule, element, "propertyPath"));
    } else if (element.GetTagName() == "CommandList") {
        AddNamed(m_commandLists, element);
    } else if (element.GetTagName() == "CommandFormat") {
        AddNamed(m_commandFormats, element);
    }
}

} // namespace zrcm
