#pragma once

#include "xml/ZRXmlNode.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

namespace zrcm {

// A position in a node list. It stays on its node while other nodes are inserted or removed.
template <class List>
class TZRXmlNodeIterator
{
public:
    // An iterator without a list is at the end.
    TZRXmlNodeIterator() = default;
    explicit TZRXmlNodeIterator(List& list) : m_list(&list) { MoveTo(0); }

    bool IsEnd() const { return !m_node; }

    // Null at the end.
    IZRXmlNode* Get() const { return m_node; }

    void Next()
    {
        if (IsEnd())
            return;
        // If the node itself has been removed, its successor has moved up into its place.
        const size_t index = Locate();
        MoveTo(index < m_list->m_nodes.size() ? index + 1 : m_index);
    }

    IZRXmlNode& operator*() const { return *m_node; }
    void operator++() { Next(); }
    bool operator==(std::default_sentinel_t /*end*/) const { return IsEnd(); }

protected:
    // Where the node is now; the list's length if it is not there.
    size_t Locate() const
    {
        const bool unmoved = m_index < m_list->m_nodes.size() && m_list->m_nodes[m_index] == m_node;
        return unmoved ? m_index : m_list->IndexOf(m_node);
    }

    void MoveTo(size_t index)
    {
        m_index = index;
        m_node = index < m_list->m_nodes.size() ? m_list->m_nodes[index] : nullptr;
    }

    List* m_list = nullptr;

private:
    IZRXmlNode* m_node = nullptr;
    size_t m_index = 0;
};

using CZRXmlNodeConstIterator = TZRXmlNodeIterator<const CZRXmlNodeList>;

// An iterator that can also change its list.
class CZRXmlNodeIterator : public TZRXmlNodeIterator<CZRXmlNodeList>
{
public:
    using TZRXmlNodeIterator::TZRXmlNodeIterator;

    // Removes the current node, if any, and moves to the next.
    void Remove();

    // Puts the node before the current one and moves onto it. An owning list takes it over.
    void Insert(IZRXmlNode* pNode);
};

// Nodes in order, for range-for or by index (in constant time). The lists inside a tree own their nodes:
// they take over what is put in and destroy what leaves. Lists of search results do not.
// A null node or an index out of range raises EZRXmlException.
class CZRXmlNodeList
{
public:
    explicit CZRXmlNodeList(bool ownsNodes = false) : m_ownsNodes(ownsNodes) {}
    CZRXmlNodeList(const CZRXmlNodeList&) = delete;
    CZRXmlNodeList& operator=(const CZRXmlNodeList&) = delete;
    virtual ~CZRXmlNodeList();

    int32_t GetLength() const { return static_cast<int32_t>(m_nodes.size()); }
    IZRXmlNode* Item(int32_t index) const;

    CZRXmlNodeIterator GetIterator() { return CZRXmlNodeIterator(*this); }
    CZRXmlNodeConstIterator GetConstIterator() const { return CZRXmlNodeConstIterator(*this); }
    CZRXmlNodeConstIterator begin() const { return GetConstIterator(); }
    static std::default_sentinel_t end() { return {}; }

    // Return the node, or null when the list refuses it. They set no parent: to build a tree, use
    // IZRXmlNode::AppendChild and its kin.
    virtual IZRXmlNode* Append(IZRXmlNode* pNode);
    virtual IZRXmlNode* Prepend(IZRXmlNode* pNode);

    // False, with nothing changed, when the old node is not in the list.
    virtual bool Replace(IZRXmlNode* pNewNode, IZRXmlNode* pOldNode);
    bool Remove(IZRXmlNode* pNode);

    // Makes room for that many nodes in all, so that adding up to them moves the list no more.
    virtual void Reserve(int32_t count);

    // Takes one pass, where removing the nodes one by one would move the rest each time.
    void RemoveIf(const std::function<bool(const IZRXmlNode&)>& isUnwanted);
    virtual void Clear();

    // Whether the lists hold equal nodes in the same order.
    bool IsEqual(const CZRXmlNodeList& other) const;

protected:
    // Called for a node that leaves the list.
    virtual void OnRemove(IZRXmlNode* pNode);
    virtual void OnReplace(IZRXmlNode* pNewNode, IZRXmlNode* pOldNode);

private:
    template <class List>
    friend class TZRXmlNodeIterator;
    friend class CZRXmlNodeIterator;

    size_t IndexOf(const IZRXmlNode* pNode) const;
    bool RemoveAt(size_t index);
    void Dispose(IZRXmlNode* pNode) const;

    std::vector<IZRXmlNode*> m_nodes;
    const bool m_ownsNodes;
};

} // namespace zrcm
