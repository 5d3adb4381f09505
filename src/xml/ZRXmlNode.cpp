/*
 * Carries the behaviour that all node kinds share: linking into a tree, names and namespaces,
 * comparison, search and text output. The AppendChild family in the header calls the Link methods,
 * which put the child into this node's list, set its parent and then let Adopt pass the owner
 * document down the new subtree. Lookups walk the parent pointers upward, while comparison and
 * search recurse down the child lists. Text comes from CZRXmlWriter.
 */
#include "xml/ZRXmlNode.h"

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRStreamOpener.h"
#include "xml/ZRXmlDocument.h"
#include "xml/ZRXmlElement.h"
#include "xml/ZRXmlNodeArena.h"
#include "xml/ZRXmlWriter.h"

#include <utility>
#include <vector>

namespace zrcm {
namespace {

// A node kind without such a list gives null, so two nulls are equal, and null differs from an
// empty list.
bool AreEqual(const CZRXmlNodeList* pLeft, const CZRXmlNodeList* pRight)
{
    return pLeft && pRight ? pLeft->IsEqual(*pRight) : pLeft == pRight;
}

} // namespace

EZRXmlException::EZRXmlException(const ZRLocation& where, uint32_t xmlErrorCode, uint32_t parserErrorCode,
                                 CZRString text, const IZRXmlNode* pNode, uint32_t documentLine)
    : EZRXmlException(where, xmlErrorCode, parserErrorCode, std::move(text))
{
    m_documentLine = documentLine;
    // The text is taken now because the node may be destroyed while the exception is on its way to
    // a handler.
    if (pNode)
        m_xml = pNode->GetXml();
}

// The placement form declared in the class hides the global operators, so the heap forms have to
// be declared again.
void* IZRXmlNode::operator new(size_t size)
{
    return ::operator new(size);
}

void* IZRXmlNode::operator new(size_t size, const std::nothrow_t& tag) noexcept
{
    return ::operator new(size, tag);
}

void IZRXmlNode::operator delete(IZRXmlNode* pNode, std::destroying_delete_t)
{
    // The size has to be read before the destructor ends the node's life. A destroying delete must
    // also call the destructor itself, as the delete expression leaves that to it.
    const uint32_t arenaSize = pNode->m_arenaSize;
    pNode->~IZRXmlNode();
    if (arenaSize == 0)
        ::operator delete(pNode);
    else
        CZRXmlNodeArena::Discard(pNode, arenaSize);
}

const CZRString& IZRXmlNode::EmptyString()
{
    // One lasting object, so that getters that return a reference can answer "nothing" without a
    // dangling result.
    static const CZRString kEmpty;
    return kEmpty;
}

CZRXmlElement* IZRXmlNode::AsElement()
{
    // The cast relies on the type alone: a class that reports Element must be CZRXmlElement or
    // derive from it.
    return GetNodeType() == ZRXmlNodeType::Element ? static_cast<CZRXmlElement*>(this) : nullptr;
}

const CZRXmlElement* IZRXmlNode::AsElement() const
{
    return GetNodeType() == ZRXmlNodeType::Element ? static_cast<const CZRXmlElement*>(this) : nullptr;
}

IZRXmlNode::NameParts IZRXmlNode::SplitName() const
{
    const std::string_view name = GetNodeName();
    // "a:b:c" gives "a" and "b:c"; "item" gives an empty prefix and "item". Both parts are views
    // into the node's name and end with it.
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return {{}, name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

CZRString IZRXmlNode::GetLocalName() const
{
    return SplitName().localName;
}

CZRString IZRXmlNode::GetPrefix() const
{
    return SplitName().prefix;
}

void IZRXmlNode::SetPrefix(std::string_view prefix)
{
    const NameParts name = SplitName();
    // "a:item" becomes "b:item" for the prefix "b" and "item" for an empty one. The new name is
    // built in a string of its own, since the parts still point into the old name.
    if (name.prefix != prefix)
        SetNodeName(prefix.empty() ? CZRString(name.localName) : CZRString(prefix) + ":" + name.localName);
}

const CZRString& IZRXmlNode::LookupNamespaceURI() const
{
    const std::string_view prefix = SplitName().prefix;
    // "p:item" looks for the attribute "xmlns:p", and plain "item" for "xmlns".
    const IZRXmlNode* pDeclaration =
        FindAttributeUpward(prefix.empty() ? "xmlns" : CZRString("xmlns:") + prefix);
    return pDeclaration ? pDeclaration->GetNodeValue() : EmptyString();
}

const IZRXmlNode* IZRXmlNode::FindAttributeUpward(std::string_view name) const
{
    // The walk starts at the node itself, so an inner declaration hides an outer one of the same
    // name. Nodes without attributes are passed over.
    for (const IZRXmlNode* pNode = this; pNode; pNode = pNode->m_parent) {
        const CZRXmlNamedNodeMap* pAttributes = pNode->GetAttributes();
        if (const IZRXmlNode* pFound = pAttributes ? pAttributes->GetNamedItem(name) : nullptr)
            return pFound;
    }
    return nullptr;
}

// A node that another document made belongs from now on to this tree's document, which may outlive the
// other: its format is written with the node, and its factories make what is added to the node.
void IZRXmlNode::Adopt(IZRXmlNode& child)
{
    // A document has no owner, so it stands for itself here.
    CZRXmlDocument* const pDocument =
        GetNodeType() == ZRXmlNodeType::Document ? static_cast<CZRXmlDocument*>(this) : m_owner;
    // One look at the top node is enough only while a subtree shares one owner. Code that sets the
    // owner of a single node inside a tree breaks that.
    if (child.m_owner == pDocument)
        return;
    // An explicit stack keeps a deep tree from using up the call stack. The order of the visits
    // does not matter.
    std::vector<IZRXmlNode*> pending{&child};
    while (!pending.empty()) {
        IZRXmlNode* const pNode = pending.back();
        pending.pop_back();
        pNode->m_owner = pDocument;
        CZRXmlNodeList* const lists[] = {pNode->GetAttributes(), pNode->GetChildNodes()};
        for (const CZRXmlNodeList* pList : lists) {
            for (int32_t index = 0; pList && index < pList->GetLength(); ++index)
                pending.push_back(pList->Item(index));
        }
    }
}

bool IZRXmlNode::LinkLast(IZRXmlNode* pChild)
{
    CZRXmlNodeList* pChildren = GetChildNodes();
    // Refusing before anything has changed lets the caller's unique_ptr keep the child.
    if (!pChildren)
        return false;
    pChildren->Append(pChild)->m_parent = this;
    Adopt(*pChild);
    return true;
}

bool IZRXmlNode::LinkFirst(IZRXmlNode* pChild)
{
    CZRXmlNodeList* pChildren = GetChildNodes();
    if (!pChildren)
        return false;
    pChildren->Prepend(pChild)->m_parent = this;
    Adopt(*pChild);
    return true;
}

bool IZRXmlNode::LinkInstead(IZRXmlNode* pNewChild, IZRXmlNode* pOldChild)
{
    CZRXmlNodeList* pChildren = GetChildNodes();
    // On success the old child has left the list, and an owning list has destroyed it, so
    // pOldChild must not be used afterwards.
    if (!pChildren || !pChildren->Replace(pNewChild, pOldChild))
        return false;
    pNewChild->m_parent = this;
    Adopt(*pNewChild);
    return true;
}

bool IZRXmlNode::RemoveChild(IZRXmlNode* pChild)
{
    CZRXmlNodeList* pChildren = GetChildNodes();
    return pChildren && pChildren->Remove(pChild);
}

bool IZRXmlNode::IsEqualNode(const IZRXmlNode* pOther) const
{
    // The cheap tests come first. The lists call IsEqualNode again for each pair, so the recursion
    // goes as deep as the trees.
    return pOther && GetNodeType() == pOther->GetNodeType() && GetNodeName() == pOther->GetNodeName() &&
           GetNodeValue() == pOther->GetNodeValue() && AreEqual(GetAttributes(), pOther->GetAttributes()) &&
           AreEqual(GetChildNodes(), pOther->GetChildNodes());
}

void IZRXmlNode::CollectElementsByTagName(std::string_view name, std::vector<CZRXmlElement*>& found) const
{
    // The node must have a child list, so this may be called on elements and documents only. Each
    // match is added before its own descendants are searched, which gives document order; the node
    // itself is not tested.
    for (CZRXmlElement& child : CZRXmlElementRange(*GetChildNodes(), std::nullopt)) {
        if (child.GetTagName() == name)
            found.push_back(&child);
        child.CollectElementsByTagName(name, found);
    }
}

CZRString IZRXmlNode::GetXml(bool shallow) const
{
    return CZRXmlWriter::Write(*this, false, shallow);
}

void IZRXmlNode::WriteXml(IZRStream& stream, bool shallow) const
{
    // A stream that is already open is closed first, so that the opener starts it afresh for
    // writing.
    if (stream.IsOpen())
        stream.Close();
    CZRStreamOpener opener(stream, ZR_OPEN_WRITE);
    stream.WriteText(GetXml(shallow));
    opener.Close();
}

} // namespace zrcm
