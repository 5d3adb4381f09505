#include "modules/webservice/soap/ZRSOAPTemplate.h"

#include "framework/model/ZRProperty.h"
#include "modules/webservice/soap/ZRSOAPRPC.h"
#include "xml/ZRXmlDocument.h"

#include <algorithm>

namespace zrcm {

bool CZRSOAPTemplate::replacePropertyPath(IZRXmlNode& node)
{
    CZRXmlElement* pElement = node.AsElement();
    if (!pElement)
        return node.GetNodeType() != ZRXmlNodeType::Text || expandMacro(node);
    const CZRString path = pElement->GetAttribute(kPropertyPathAttribute);
    return path.IsEmpty() ? fillContent(*pElement) : insertDocument(*pElement, path);
}

bool CZRSOAPTemplate::insertDocument(CZRXmlElement& element, std::string_view path)
{
    const CZRProperty* pProperty = m_target.GetProperty(path);
    if (!pProperty || pProperty->GetType() != ZRVariantType::XmlDocument ||
        std::ranges::find(m_inserting, pProperty) != m_inserting.end())
        return false;
    const CZRXmlElement* pRoot = pProperty->GetXmlDocument()->GetDocumentElement();
    if (!pRoot)
        return false;

    m_inserting.push_back(pProperty);
    const bool filled = fillContent(element.CopyFrom(*pRoot));
    m_inserting.pop_back();
    return filled;
}

// Each value is looked at once, so that a device's text is never taken for a macro.
bool CZRSOAPTemplate::fillContent(CZRXmlElement& element)
{
    for (IZRXmlNode& attribute : *element.GetAttributes()) {
        if (attribute.GetNodeName() != kPropertyPathAttribute && !expandMacro(attribute))
            return false;
    }
    for (CZRXmlNodeIterator child = element.GetChildNodes()->GetIterator(); !child.IsEnd();) {
        if (replacePropertyPath(*child))
            child.Next();
        else
            child.Remove();
    }
    return true;
}

// False when the value holds a macro that cannot be filled.
bool CZRSOAPTemplate::expandMacro(IZRXmlNode& node) const
{
    const std::string_view text = node.GetNodeValue();
    const size_t dollar = text.find('$');
    const size_t open = text.find('(', dollar);
    const size_t close = text.find(')', open);
    if (close == text.npos)
        return true;
    if (!ZREqualsNoCase(text.substr(dollar + 1, open - dollar - 1), "propertyPath"))
        return false;

    const CZRProperty* pProperty = m_target.GetProperty(text.substr(open + 1, close - open - 1));
    if (pProperty)
        node.SetNodeValue(pProperty->ToString());
    return pProperty != nullptr;
}

} // namespace zrcm
