// The shape of a named request's response, as a flat list of items.

#pragma once

#include <string>
#include <vector>

namespace zrcm {

class CZRXmlElement;
struct ZRService;

// One step in writing a response.
struct CZRRequestData
{
    enum class Kind {
        Group,    // Opens a group in the top group, and so ends the previous one.
        List,     // Opens a list in the current group, and so ends the previous one.
        Sub,      // Opens the next repetition of the list.
        ExitList, // Returns to the group that holds the list.
        Field,    // A value, in whatever was opened last.
    };

    Kind kind;
    std::string name{};
};

using CZRRequestDataList = std::vector<CZRRequestData>;

// Whether an element of a request says what it is to hold, or leaves that to the service. It takes two child
// nodes, and white space counts: a group with one field and nothing around it means the whole group.
bool SpellsOutContent(const CZRXmlElement& element);

// Every field of the service.
CZRRequestDataList ExpandTable(const ZRService& service);

// The fields, groups and lists that the children of the request's group ask for.
CZRRequestDataList ExpandRequestChildren(const ZRService& service, const CZRXmlElement& group);

} // namespace zrcm
