#pragma once

#include "xml/ZRXmlElement.h"

#include <initializer_list>

namespace zrcm {

// How envelopes are searched and filled. Names are compared with their prefixes and without regard to case;
// namespaces are not looked up. A null node is taken for one without content.
class CZRSOAPXml
{
public:
    // The first element of that name at any depth below the node, or null.
    static CZRXmlElement* findChildElement(const IZRXmlNode* pNode, std::string_view name);
    // The same, step by step.
    static CZRXmlElement* FindNested(const IZRXmlNode* pNode, std::initializer_list<std::string_view> names);

    // All the texts directly inside the element.
    static CZRString getElementText(const CZRXmlElement* pElement);
    // Leaves out an empty text.
    static void AppendText(CZRXmlElement* pElement, std::string_view text);

    // Whether the bytes are UTF-8 that XML allows as text, or as a name. The writer checks neither.
    static bool IsText(std::string_view bytes);
    static bool IsName(std::string_view bytes);
};

} // namespace zrcm
