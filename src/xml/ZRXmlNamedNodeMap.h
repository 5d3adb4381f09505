#pragma once

#include "xml/ZRXmlNodeList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zrcm {

// The attributes of an element: an owning list, in the order of insertion, whose nodes are also found by
// name.
class CZRXmlNamedNodeMap final : public CZRXmlNodeList
{
public:
    CZRXmlNamedNodeMap() : CZRXmlNodeList(true) {}

    // Null when nothing is filed under the name.
    IZRXmlNode* GetNamedItem(std::string_view name) const;

    // Files the node under the given name or its own. True when it took the place of another node.
    bool SetNamedItem(std::string_view name, std::unique_ptr<IZRXmlNode> node);
    bool SetNamedItem(std::unique_ptr<IZRXmlNode> node);

    // False when nothing is filed under the name.
    bool RemoveNamedItem(std::string_view name);
    void Clear() override;
    void Reserve(int32_t count) override;

    // Refused: a node needs a name to enter the map.
    IZRXmlNode* Append(IZRXmlNode* /*pNode*/) override { return nullptr; }
    IZRXmlNode* Prepend(IZRXmlNode* /*pNode*/) override { return nullptr; }
    bool Replace(IZRXmlNode* /*pNewNode*/, IZRXmlNode* /*pOldNode*/) override { return false; }

private:
    struct Entry
    {
        std::string name;
        IZRXmlNode* node;
    };

    void OnRemove(IZRXmlNode* pNode) override;

    // Searched from the front: an element has a handful of attributes. A renamed node keeps its entry.
    std::vector<Entry> m_index;
};

} // namespace zrcm
