/*
 * Gives an XML element its attribute access, child searches, text handling, copying, merging and
 * pruning, built on two lists it owns: the attributes and the children. Lookups read those lists
 * directly, while new nodes come detached from the owner document's factories and are then handed
 * to a list. Child searches by name step through a range that skips all other nodes. Copying and
 * merging duplicate source nodes before they change this element's children, since the source may
 * lie in the same tree.
 */
#include "xml/ZRXmlElement.h"

#include "foundation/error/ZROperation.h"
#include "xml/ZRXmlDocument.h"
#include "xml/ZRXmlTreeSupport.h"
#include "xml/ZRXmlWriter.h"

#include <utility>

namespace zrcm {
namespace {

// Values are compared as text, not as numbers: "10" is Less than "9" because '1' sorts before '9'.
bool Holds(std::string_view left, ZRXmlComparison comparison, std::string_view right)
{
    switch (comparison) {
    case ZRXmlComparison::Less: return left < right;
    case ZRXmlComparison::Greater: return left > right;
    case ZRXmlComparison::LessOrEqual: return left <= right;
    case ZRXmlComparison::GreaterOrEqual: return left >= right;
    case ZRXmlComparison::Equal: return left == right;
    case ZRXmlComparison::NotEqual: return left != right;
    }
    return false;
}

void SetAttributesFrom(CZRXmlElement& target, const CZRXmlElement& source)
{
    for (const IZRXmlNode& attribute : *source.GetAttributes())
        target.SetAttribute(attribute.GetNodeName(), attribute.GetNodeValue());
}

CZRXmlElement* FindPartner(const CZRXmlElement& parent, const CZRXmlElement& element, std::string_view key)
{
    if (key.empty())
        return parent.GetFirstChildElement(element.GetTagName());
    // An element that lacks the key reads as an empty value here, so it pairs only with a child
    // that carries the key with an empty value; a child without the key is no match.
    return parent.GetChildByNameAndAttribute(element.GetTagName(), key, element.GetAttribute(key));
}

// The source is no part of the target's tree.
void MergeUnrelated(CZRXmlDocument& owner, CZRXmlElement& target, const CZRXmlElement& source,
                    std::string_view key)
{
    SetAttributesFrom(target, source);
    // The partner search also sees children appended earlier in this loop. Without a key, two
    // source children named a, one with x=1 and one with y=2, end up in a target that had no a as
    // a single a with both attributes.
    for (const IZRXmlNode& child : *source.GetChildNodes()) {
        const CZRXmlElement* pElement = child.AsElement();
        if (CZRXmlElement* pPartner = pElement ? FindPartner(target, *pElement, key) : nullptr)
            MergeUnrelated(owner, *pPartner, *pElement, key);
        else
            target.AppendChild(owner.ImportNode(&child));
    }
}

} // namespace

CZRXmlElementRange::CZRXmlElementRange(const CZRXmlNodeList& nodes, std::optional<std::string_view> name)
    : m_position(nodes),
      m_name(name)
{
    SkipToMatch();
}

void CZRXmlElementRange::operator++()
{
    m_position.Next();
    SkipToMatch();
}

void CZRXmlElementRange::SkipToMatch()
{
    // The current node is tested before any step, so operator++ has to advance first or it would
    // stop on the same element again.
    for (; !m_position.IsEnd(); m_position.Next()) {
        const CZRXmlElement* pElement = m_position.Get()->AsElement();
        if (pElement && (!m_name || pElement->GetTagName() == *m_name))
            return;
    }
}

void CZRXmlElement::SetNodeName(std::string_view name)
{
    m_name.Assign(name);
}

void CZRXmlElement::Clear()
{
    m_name.Truncate();
    m_attributes.Clear();
    m_children.Clear();
}

const CZRString& CZRXmlElement::GetAttribute(std::string_view name) const
{
    const IZRXmlNode* pAttribute = m_attributes.GetNamedItem(name);
    return pAttribute ? pAttribute->GetNodeValue() : EmptyString();
}

int32_t CZRXmlElement::GetAttributeInt(std::string_view name, int32_t defaultValue) const
{
    return GetAttribute(name).ToInt(defaultValue);
}

bool CZRXmlElement::GetAttributeBool(std::string_view name, bool defaultValue) const
{
    return GetAttribute(name).ToBool(defaultValue);
}

CZRXmlAttribute* CZRXmlElement::GetAttributeNode(std::string_view name) const
{
    // The map takes nodes of any type through GetAttributes(), so the cast is checked and gives
    // null for another kind.
    return dynamic_cast<CZRXmlAttribute*>(m_attributes.GetNamedItem(name));
}

void CZRXmlElement::SetAttribute(std::string_view name, std::string_view value)
{
    // Changing an existing value needs no owner document; only a new attribute does.
    if (IZRXmlNode* pExisting = m_attributes.GetNamedItem(name)) {
        pExisting->SetNodeValue(value);
        return;
    }
    if (!GetOwnerDocument())
        ZRRaise<EZRXmlException>(kStdModule, EZRXmlException::kMissingNode);
    auto attribute = GetOwnerDocument()->CreateAttribute(name);
    attribute->SetNodeValue(value);
    SetAttributeNode(std::move(attribute));
}

bool CZRXmlElement::SetAttributeNode(std::unique_ptr<CZRXmlAttribute> attribute)
{
    return m_attributes.SetNamedItem(std::move(attribute));
}

bool CZRXmlElement::RemoveAttribute(std::string_view name)
{
    return m_attributes.RemoveNamedItem(name);
}

CZRXmlElement* CZRXmlElement::AppendElement(std::string_view name)
{
    return GetOwnerDocument() ? AppendChild(GetOwnerDocument()->CreateElement(name)) : nullptr;
}

CZRXmlElement* CZRXmlElement::GetFirstChildElement(std::string_view name) const
{
    return ChildElements(name).First();
}

CZRXmlElement* CZRXmlElement::GetChildByNameAndAttribute(std::string_view name,
                                                         std::string_view attributeName,
                                                         std::string_view attributeValue) const
{
    for (CZRXmlElement& child : ChildElements(name)) {
        const IZRXmlNode* pAttribute = child.m_attributes.GetNamedItem(attributeName);
        if (pAttribute && pAttribute->GetNodeValue() == attributeValue)
            return &child;
    }
    return nullptr;
}

CZRXmlElement* CZRXmlElement::GetElementByPath(std::string_view path) const
{
    // Cuts the first segment off the path: "a/b" gives "a" and leaves "b". If the first a has no
    // b, the result is null even when a second a has one.
    CZRXmlElement* pChild = GetFirstChildElement(ZRTakePathSegment(path));
    return !pChild || path.empty() ? pChild : pChild->GetElementByPath(path);
}

CZRXmlElement* CZRXmlElement::GetElementByPath(std::string_view path, bool create)
{
    const std::string_view name = ZRTakePathSegment(path);
    CZRXmlElement* pChild = GetFirstChildElement(name);
    // For "a/b" with a present, only b is made. Without an owner document AppendElement returns
    // null, which ends the walk.
    if (!pChild && create)
        pChild = AppendElement(name);
    return !pChild || path.empty() ? pChild : pChild->GetElementByPath(path, create);
}

std::vector<CZRXmlElement*> CZRXmlElement::GetElementsByTagName(std::string_view name) const
{
    std::vector<CZRXmlElement*> found;
    CollectElementsByTagName(name, found);
    return found;
}

void CZRXmlElement::GetElementsByTagName(std::string_view name, CZRXmlNodeList& result) const
{
    for (CZRXmlElement* pElement : GetElementsByTagName(name))
        result.Append(pElement);
}

CZRXmlText* CZRXmlElement::GetFirstTextChild() const
{
    for (IZRXmlNode& child : m_children) {
        if (child.GetNodeType() == ZRXmlNodeType::Text)
            return static_cast<CZRXmlText*>(&child);
    }
    return nullptr;
}

const CZRString& CZRXmlElement::GetText() const
{
    const CZRXmlText* pText = GetFirstTextChild();
    return pText ? pText->GetNodeValue() : EmptyString();
}

// Only the first text child is touched. With texts "x" and "y" around a child element, setting an
// empty text removes "x", and GetText then returns "y".
void CZRXmlElement::SetText(std::string_view text)
{
    CZRXmlText* pText = GetFirstTextChild();
    if (pText && text.empty())
        RemoveChild(pText);
    else if (pText)
        pText->SetNodeValue(text);
    else if (!text.empty() && GetOwnerDocument())
        AppendChild(GetOwnerDocument()->CreateTextNode(text));
}

CZRXmlElement& CZRXmlElement::CopyFrom(const CZRXmlElement& other)
{
    // Copying onto itself would clear the attributes before they are read.
    if (&other == this)
        return *this;

    // Copied before anything changes, so a source that contains this element is taken in its old
    // state. Without an owner document the children stay as they are, and a source with attributes
    // makes SetAttribute raise.
    std::optional<CZRXmlChildCopies> children;
    if (GetOwnerDocument())
        children.emplace(*GetOwnerDocument(), other.m_children);
    CopyUserData(other);
    m_name = other.m_name;
    m_attributes.Clear();
    SetAttributesFrom(*this, other);
    // This comes last because replacing the children may destroy the source itself when it lies
    // below this element.
    if (children)
        children->MoveTo(*this, true);
    return *this;
}

void CZRXmlElement::CopyChildren(const CZRXmlElement& other, bool replace)
{
    if (GetOwnerDocument())
        CZRXmlChildCopies(*GetOwnerDocument(), other.m_children).MoveTo(*this, replace);
}

// The imported copy is a temporary that lives until the full statement ends, so it outlasts the
// recursion. This element keeps its own name, whatever the other is called.
void CZRXmlElement::Merge(const CZRXmlElement& other, std::string_view keyAttribute)
{
    // The other element may be a relative that the merge itself would change, so a copy is walked.
    if (CZRXmlDocument* pOwner = GetOwnerDocument())
        MergeUnrelated(*pOwner, *this, *pOwner->ImportNode(&other)->AsElement(), keyAttribute);
}

void CZRXmlElement::RemoveElementsByAttribute(std::string_view attributeName, std::string_view value,
                                              ZRXmlComparison comparison)
{
    // A child without the attribute stays, even for NotEqual. Removing first means that the loop
    // below descends only into the children that are left.
    m_children.RemoveIf([&](const IZRXmlNode& child) {
        const CZRXmlNamedNodeMap* pAttributes = child.GetAttributes();
        const IZRXmlNode* pAttribute = pAttributes ? pAttributes->GetNamedItem(attributeName) : nullptr;
        return pAttribute && Holds(pAttribute->GetNodeValue(), comparison, value);
    });
    for (CZRXmlElement& child : ChildElements())
        child.RemoveElementsByAttribute(attributeName, value, comparison);
}

void CZRXmlElement::Save(IZRStream& stream, bool escape) const
{
    CZRXmlWriter::Save(*this, escape, stream);
}

} // namespace zrcm
