// How the modules refuse an element of their definitions: with its XML text, so that it can be found.

#pragma once

#include "foundation/error/ZROperation.h"
#include "framework/definitions/ZRDefineFormatException.h"
#include "xml/ZRXmlElement.h"

#include <string_view>

namespace zrcm {

[[noreturn]] inline void ZRRejectAttribute(const ZRLocation& where, const CZRXmlElement& element,
                                           std::string_view name)
{
    ZRRaise<EZRDefineFormatException>(where, element.GetXml(), name);
}

// The attribute's value, which must not be empty.
inline const CZRString& ZRRequireAttribute(const ZRLocation& where, const CZRXmlElement& element,
                                           std::string_view name)
{
    const CZRString& value = element.GetAttribute(name);
    if (value.IsEmpty())
        ZRRejectAttribute(where, element, name);
    return value;
}

} // namespace zrcm
