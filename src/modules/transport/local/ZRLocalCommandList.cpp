#include "modules/transport/local/ZRLocalCommandList.h"

#include "framework/definitions/ZRDefineAttribute.h"
#include "modules/transport/local/ZRMDLocalManager.h"
#include "xml/ZRXmlElement.h"

#include <algorithm>
#include <utility>

namespace zrcm {
namespace {

constexpr std::string_view kFunctionAttribute = "operationName";
constexpr std::string_view kOperationAttribute = "execOperation";

} // namespace

void CZRLocalFunction::Analyzes(const CZRXmlElement& element)
{
    m_name = ZRRequireAttribute(kLocalModule, element, kFunctionAttribute);
}

void CZRLocalOperation::Analyzes(const CZRXmlElement& element)
{
    m_name = ZRRequireAttribute(kLocalModule, element, kOperationAttribute);
}

void CZRLocalCommandList::Analyzes(const CZRXmlElement& element)
{
    m_name = ZRRequireAttribute(kLocalModule, element, "name");
    for (const CZRXmlElement& child : element.ChildElements()) {
        if (child.GetTagName() == "Function")
            addFunction(child);
        else if (child.GetTagName() == "Operation")
            addOperation(child);
    }
}

bool CZRLocalCommandList::IsNewFunctionName(std::string_view name) const
{
    return std::ranges::none_of(m_functions,
                                [&](const CZRLocalFunction& function) { return function.GetName() == name; });
}

bool CZRLocalCommandList::IsNewOperationName(std::string_view name) const
{
    return !m_operation || m_operation->GetName() != name;
}

void CZRLocalCommandList::addFunction(const CZRXmlElement& element)
{
    CZRLocalFunction function;
    function.Analyzes(element);
    if (!IsNewFunctionName(function.GetName()))
        ZRRejectAttribute(kLocalModule, element, kFunctionAttribute);
    m_functions.push_back(std::move(function));
}

void CZRLocalCommandList::addOperation(const CZRXmlElement& element)
{
    CZRLocalOperation operation;
    operation.Analyzes(element);
    if (!IsNewOperationName(operation.GetName()))
        ZRRejectAttribute(kLocalModule, element, kOperationAttribute);
    if (!m_operation)
        m_operation = std::move(operation);
}

} // namespace zrcm
