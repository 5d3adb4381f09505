#pragma once

#include "foundation/error/ZRException.h"

#include <utility>

namespace zrcm {

// A definition element lacks an attribute that it needs, or the attribute's value cannot be used.
class EZRDefineFormatException final : public EZRException
{
public:
    // Some readers pass the whole element, as XML text, for the tag name.
    EZRDefineFormatException(const ZRLocation& where, CZRString tagName, CZRString attributeName)
        : EZRException(where, "EZRDefineFormatException"),
          m_tagName(std::move(tagName)),
          m_attributeName(std::move(attributeName))
    {}

    const CZRString& GetTagName() const { return m_tagName; }
    const CZRString& GetAttributeName() const { return m_attributeName; }

    CZRString ToString() const override
    {
        return GetClassName() + ": Tag name=" + m_tagName + ": Attribute name=" + m_attributeName;
    }

private:
    CZRString m_tagName;
    CZRString m_attributeName;
};

} // namespace zrcm
