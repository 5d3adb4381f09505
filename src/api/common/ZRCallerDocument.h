#pragma once

#include "xml/ZRXmlDocument.h"

#include <optional>
#include <string_view>

namespace zrcm {

// A settings document from the caller: a root element of any name, of whose children the first of each
// name counts. The texts "UNKOWN_ELEMENT" and "UNKOWN_ATTRIBUTE" stand for a missing node, so a node
// that holds one of them reads as missing too.
class CZRCallerDocument
{
public:
    // False when the text is not a well-formed document.
    bool Load(std::string_view text);

    // Only after a successful Load.
    const CZRXmlElement& GetRoot() const { return *m_document.GetDocumentElement(); }

    std::optional<CZRString> GetElementText(std::string_view element) const;
    std::optional<CZRString> GetElementAttribute(std::string_view element, std::string_view attribute) const;

    // Nothing when the element is missing or its text is not a number.
    std::optional<int32_t> GetElementNumber(std::string_view element) const;

    // The element's number if it has one and that is at least `minimum`, else `fallback`.
    uint32_t GetElementNumber(std::string_view element, int32_t minimum, uint32_t fallback) const;

private:
    CZRXmlDocument m_document;
};

} // namespace zrcm
