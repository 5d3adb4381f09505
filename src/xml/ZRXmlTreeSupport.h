// What elements and documents share when they follow paths and copy children.

#pragma once

#include "xml/ZRXmlDocument.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace zrcm {

// Cuts the first segment off a path. A "/" at the very start does not separate: it is part of the name.
inline std::string_view ZRTakePathSegment(std::string_view& path)
{
    const size_t slash = path.find('/');
    if (slash == 0 || slash == std::string_view::npos)
        return std::exchange(path, {});
    return std::exchange(path, path.substr(slash + 1)).substr(0, slash);
}

// Deep copies of a list of nodes, made before their new parent changes: the source may be that parent's own
// list, or lie in a subtree that is about to be replaced.
class CZRXmlChildCopies
{
public:
    CZRXmlChildCopies(CZRXmlDocument& owner, const CZRXmlNodeList& source)
    {
        for (const IZRXmlNode& node : source)
            m_copies.push_back(owner.ImportNode(&node));
    }

    void MoveTo(IZRXmlNode& parent, bool replace)
    {
        if (replace)
            parent.GetChildNodes()->Clear();
        for (auto& copy : std::exchange(m_copies, {}))
            parent.AppendChild(std::move(copy));
    }

private:
    std::vector<std::unique_ptr<IZRXmlNode>> m_copies;
};

} // namespace zrcm
