/*
 * Keeps nodes in a vector of pointers and, if the list owns them, destroys those that leave.
 * Single removals, RemoveIf and Replace report to OnRemove or OnReplace, which derived lists can
 * override; Clear disposes of the nodes directly. Iterators work on the same vector and search for
 * their node again when it has moved.
 */
#include "xml/ZRXmlNodeList.h"

#include "foundation/error/ZROperation.h"

#include <algorithm>

namespace zrcm {
namespace {

void RequireNode(const IZRXmlNode* pNode)
{
    if (!pNode)
        ZRRaise<EZRXmlException>(kStdModule, EZRXmlException::kMissingNode);
}

} // namespace

void CZRXmlNodeIterator::Remove()
{
    if (IsEnd())
        return;
    const size_t index = Locate();
    m_list->RemoveAt(index);
    // The successor has moved up to this index; past the last node this becomes the end.
    MoveTo(index);
}

void CZRXmlNodeIterator::Insert(IZRXmlNode* pNode)
{
    RequireNode(pNode);
    if (!m_list)
        ZRRaise<EZRInvalidCallException>(kStdModule);
    // At the end Locate gives the list's length, so the node is added last.
    const size_t index = Locate();
    m_list->m_nodes.insert(m_list->m_nodes.begin() + static_cast<ptrdiff_t>(index), pNode);
    MoveTo(index);
}

CZRXmlNodeList::~CZRXmlNodeList()
{
    CZRXmlNodeList::Clear();
}

IZRXmlNode* CZRXmlNodeList::Item(int32_t index) const
{
    if (index < 0 || index >= GetLength())
        ZRRaise<EZRXmlException>(kStdModule, EZRXmlException::kIndexOutOfRange);
    return m_nodes[static_cast<size_t>(index)];
}

IZRXmlNode* CZRXmlNodeList::Append(IZRXmlNode* pNode)
{
    RequireNode(pNode);
    m_nodes.push_back(pNode);
    return pNode;
}

IZRXmlNode* CZRXmlNodeList::Prepend(IZRXmlNode* pNode)
{
    RequireNode(pNode);
    m_nodes.insert(m_nodes.begin(), pNode);
    return pNode;
}

void CZRXmlNodeList::Reserve(int32_t count)
{
    // A negative count would turn into a huge size, so it counts as 0.
    m_nodes.reserve(static_cast<size_t>(std::max(count, 0)));
}

bool CZRXmlNodeList::Replace(IZRXmlNode* pNewNode, IZRXmlNode* pOldNode)
{
    RequireNode(pNewNode);
    RequireNode(pOldNode);
    const size_t index = IndexOf(pOldNode);
    if (index == m_nodes.size())
        return false;
    // The new node takes the slot before OnReplace disposes of the old one.
    m_nodes[index] = pNewNode;
    OnReplace(pNewNode, pOldNode);
    return true;
}

bool CZRXmlNodeList::Remove(IZRXmlNode* pNode)
{
    RequireNode(pNode);
    return RemoveAt(IndexOf(pNode));
}

void CZRXmlNodeList::RemoveIf(const std::function<bool(const IZRXmlNode&)>& isUnwanted)
{
    // The nodes that stay keep their order: a, b, c, d without b and d becomes a, c, then b, d,
    // and that tail is disposed of and cut off.
    const auto unwanted =
        std::ranges::stable_partition(m_nodes, [&](const IZRXmlNode* pNode) { return !isUnwanted(*pNode); });
    for (IZRXmlNode* pNode : unwanted)
        OnRemove(pNode);
    m_nodes.erase(unwanted.begin(), unwanted.end());
}

void CZRXmlNodeList::Clear()
{
    for (IZRXmlNode* pNode : m_nodes)
        Dispose(pNode);
    m_nodes.clear();
}

bool CZRXmlNodeList::IsEqual(const CZRXmlNodeList& other) const
{
    // Lists of different length are unequal; otherwise the nodes are compared in pairs.
    return std::ranges::equal(m_nodes, other.m_nodes, &IZRXmlNode::IsEqualNode);
}

void CZRXmlNodeList::OnRemove(IZRXmlNode* pNode)
{
    Dispose(pNode);
}

void CZRXmlNodeList::OnReplace(IZRXmlNode* /*pNewNode*/, IZRXmlNode* pOldNode)
{
    Dispose(pOldNode);
}

// The length of the list when the node is not in it.
size_t CZRXmlNodeList::IndexOf(const IZRXmlNode* pNode) const
{
    return static_cast<size_t>(std::ranges::find(m_nodes, pNode) - m_nodes.begin());
}

bool CZRXmlNodeList::RemoveAt(size_t index)
{
    // IndexOf gives the length for a node it does not find, which ends here as false.
    if (index >= m_nodes.size())
        return false;
    OnRemove(m_nodes[index]);
    m_nodes.erase(m_nodes.begin() + static_cast<ptrdiff_t>(index));
    return true;
}

void CZRXmlNodeList::Dispose(IZRXmlNode* pNode) const
{
    if (m_ownsNodes)
        pNode->Release();
}

} // namespace zrcm
