#pragma once

#include "framework/model/ZRTargetLock.h"
#include "xml/ZRXmlElement.h"

#include <vector>

namespace zrcm {

// Fills copies of a "Send" template from a target, whose lock it holds for as long as it lives.
//
// A text or an attribute value with "$propertyPath(path)" in it becomes that property's text as a whole, and
// an element with "zrcm:propertyPath" becomes the root of that property's document.
class CZRSOAPTemplate
{
public:
    explicit CZRSOAPTemplate(CZRTarget& target) : m_target(target) {}

    // Removes whatever cannot be filled below the node. False when the node itself has to be left out.
    bool replacePropertyPath(IZRXmlNode& node);

private:
    bool insertDocument(CZRXmlElement& element, std::string_view path);
    bool fillContent(CZRXmlElement& element);
    bool expandMacro(IZRXmlNode& node) const;

    CZRTargetLock m_target;
    // The documents being inserted, outermost first. One that refers to any of them would never end.
    std::vector<const CZRProperty*> m_inserting;
};

} // namespace zrcm
