#include "framework/model/ZRProperty.h"

#include "framework/controller/ZRModuleController.h"
#include "xml/ZRXmlElement.h"

#include <algorithm>
#include <string>
#include <utility>

namespace zrcm {
namespace {

constexpr char kPathSeparator = '.';

// What a property without children is walked by.
const TZRObjectSequence<CZRProperty>& NoChildren()
{
    static const TZRObjectSequence<CZRProperty> none;
    return none;
}

} // namespace

CZRProperty::CZRProperty(CZRCMApi* pApi, CZRProperty* pParent)
    : CZRApiObject(pApi),
      m_parent(pParent),
      m_root(pParent ? pParent->m_root : *this),
      m_depth(pParent ? pParent->m_depth + 1 : 0)
{
    if (m_depth > kMaxDepth || m_root.m_descendants >= kMaxDescendants)
        ZRRaise<EZRInvalidParamException>(kFrameworkModule);
    if (m_parent)
        ++m_root.m_descendants;
}

CZRProperty::~CZRProperty()
{
    m_children.reset();
    if (m_parent)
        --m_root.m_descendants;
}

void CZRProperty::Release()
{
    RequireController().DeleteProperty(this);
}

CZRString CZRProperty::GetPath() const
{
    return m_parent ? m_parent->GetPath() + "." + m_name : m_name;
}

bool CZRProperty::IsEmpty() const
{
    return CZRVariant::IsEmpty() && std::ranges::all_of(*this, &CZRProperty::IsEmpty);
}

bool CZRProperty::IsModify() const
{
    return IsModified() || std::ranges::any_of(*this, &CZRProperty::IsModify);
}

void CZRProperty::Clear()
{
    SetNull();
    if (m_variable)
        RemoveAllChildren();
    for (CZRProperty* pChild : *this)
        pChild->Clear();
}

void CZRProperty::ResetModify()
{
    ResetModified();
    for (CZRProperty* pChild : *this)
        pChild->ResetModify();
}

CZRProperty* CZRProperty::GetProperty(std::string_view path, bool create)
{
    CZRProperty* pNode = path.empty() ? nullptr : this;
    while (pNode && !path.empty()) {
        const std::string_view name = path.substr(0, path.find(kPathSeparator));
        if (name.empty())
            return nullptr;
        path.remove_prefix(std::min(name.size() + 1, path.size()));

        if (pNode->m_auto && !pNode->m_children)
            pNode->ExpandDefineNode();
        CZRProperty* pChild = pNode->FindChild(name);
        pNode = !pChild && create ? &pNode->CreateChild(name) : pChild;
    }
    return pNode;
}

CZRProperty* CZRProperty::FindChild(std::string_view name) const
{
    return m_children ? m_children->Find(name) : nullptr;
}

CZRProperty& CZRProperty::CreateChild(std::string_view name)
{
    return *ZROperation(kFrameworkModule, [&] {
        if (!m_children)
            m_children = RequireController().CreatePropertyCollection(this);
        return m_children->Create(name);
    });
}

void CZRProperty::RemoveChild(std::string_view name)
{
    if (m_children)
        m_children->Remove(name);
}

void CZRProperty::RemoveAllChildren()
{
    if (m_children)
        m_children->RemoveAll();
}

CZRPropertyIterator CZRProperty::GetIterator()
{
    return m_children ? m_children->GetIterator() : CZRPropertyIterator();
}

CZRPropertyConstIterator CZRProperty::GetConstIterator() const
{
    return m_children ? m_children->GetConstIterator() : CZRPropertyConstIterator();
}

CZRPropertyCollection::Position CZRProperty::begin() const
{
    return m_children ? m_children->begin() : NoChildren().begin();
}

CZRPropertyCollection::Position CZRProperty::end() const
{
    return m_children ? m_children->end() : NoChildren().end();
}

void CZRProperty::Marge(const CZRProperty& source)
{
    if (this == &source)
        return;
    ZROperation(kFrameworkModule, [&] {
        CopyAttributes(source);
        for (const CZRProperty* pSourceChild : source) {
            if (CZRProperty* pChild = GetProperty(pSourceChild->GetName(), true))
                pChild->Marge(*pSourceChild);
        }
    });
}

void CZRProperty::Copy(const CZRProperty& source)
{
    if (this == &source)
        return;
    ZROperation(kFrameworkModule, [&] {
        ZRPropertyCollectionPtr children = CopyChildrenOf(source);
        CopyAttributes(source);
        // The former children go last, since the source may be among them.
        m_children.swap(children);
        OnCopy(source.GetThis());
    });
}

CZRProperty& CZRProperty::operator=(const CZRProperty& source)
{
    if (this != &source)
        Copy(source);
    return *this;
}

void CZRProperty::BindDefineNode(const CZRXmlElement* pDefinition)
{
    m_definition = pDefinition;
    if (!pDefinition)
        return;
    CZRThreadLock lock(RequireController().GetDocumentsLock());
    m_variable = pDefinition->GetAttributeBool("variable");
    m_auto = pDefinition->GetAttributeBool("auto");
    if (!m_variable && !m_auto)
        ExpandDefineNode();
}

void CZRProperty::ExpandDefineNode()
{
    if (!m_definition)
        return;
    CZRThreadLock lock(RequireController().GetDocumentsLock());
    for (const CZRXmlElement& element : m_definition->ChildElements("Property"))
        CreateChild(element.GetAttribute("name")).BindDefineNode(&element);
}

CZRString CZRProperty::Dump(uint32_t level, std::string_view label) const
{
    return ZROperation(kFrameworkModule, [&] {
        CZRString text(std::string(level, '\t'));
        text += m_name.IsEmpty() ? CZRString(label) : m_name + "=" + ToDebugString();
        text += '\n';
        for (const CZRProperty* pChild : *this)
            text += pChild->Dump(level + 1);
        return text;
    });
}

void CZRProperty::CopyAttributes(const CZRProperty& source)
{
    CZRVariant::Copy(source, true);
    m_name = source.m_name;
    m_variable = source.m_variable;
    m_auto = source.m_auto;
    m_definition = source.m_definition;
}

// A node that has had children keeps a collection, which tells an "auto" node that it has been expanded.
ZRPropertyCollectionPtr CZRProperty::CopyChildrenOf(const CZRProperty& source)
{
    if (!m_children && source.GetChildCount() == 0)
        return nullptr;
    ZRPropertyCollectionPtr children = RequireController().CreatePropertyCollection(this);
    for (const CZRProperty* pChild : source)
        children->Create(pChild->GetName())->Copy(*pChild);
    return children;
}

} // namespace zrcm
