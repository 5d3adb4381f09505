/*
 * Keeps an element's attributes in an owning list for their order and in an index for lookup by
 * name. A removal has to reach both, or the index would point at a destroyed node.
 */
#include "xml/ZRXmlNamedNodeMap.h"

#include "foundation/error/ZROperation.h"

#include <algorithm>
#include <utility>

namespace zrcm {

IZRXmlNode* CZRXmlNamedNodeMap::GetNamedItem(std::string_view name) const
{
    const auto entry = std::ranges::find(m_index, name, &Entry::name);
    return entry == m_index.end() ? nullptr : entry->node;
}

bool CZRXmlNamedNodeMap::SetNamedItem(std::string_view name, std::unique_ptr<IZRXmlNode> node)
{
    if (const auto entry = std::ranges::find(m_index, name, &Entry::name); entry != m_index.end()) {
        // The base class is named explicitly because this class's own Replace refuses every node.
        // The index entry keeps its place and name.
        CZRXmlNodeList::Replace(node.get(), entry->node);
        entry->node = node.release();
        return true;
    }

    // The list owns the node before the index names it, so running out of memory leaves nothing dangling.
    CZRXmlNodeList::Append(node.get());
    IZRXmlNode* const pNode = node.release();
    m_index.push_back({std::string(name), pNode});
    return false;
}

bool CZRXmlNamedNodeMap::SetNamedItem(std::unique_ptr<IZRXmlNode> node)
{
    if (!node)
        ZRRaise<EZRXmlException>(kStdModule, EZRXmlException::kMissingNode);
    // The view stays readable after the move, since the list keeps the node alive while the index
    // copies the name.
    const std::string_view name = node->GetNodeName();
    return SetNamedItem(name, std::move(node));
}

bool CZRXmlNamedNodeMap::RemoveNamedItem(std::string_view name)
{
    IZRXmlNode* pNode = GetNamedItem(name);
    return pNode && Remove(pNode);
}

void CZRXmlNamedNodeMap::Clear()
{
    CZRXmlNodeList::Clear();
    m_index.clear();
}

void CZRXmlNamedNodeMap::Reserve(int32_t count)
{
    CZRXmlNodeList::Reserve(count);
    // A negative count cast to size_t would be huge and make reserve throw.
    m_index.reserve(static_cast<size_t>(std::max(count, 0)));
}

void CZRXmlNamedNodeMap::OnRemove(IZRXmlNode* pNode)
{
    // Matches by pointer, since a renamed node is still filed under its old name.
    std::erase_if(m_index, [pNode](const Entry& entry) { return entry.node == pNode; });
    CZRXmlNodeList::OnRemove(pNode);
}

} // namespace zrcm
