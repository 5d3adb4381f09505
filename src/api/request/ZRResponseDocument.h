#pragma once

#include "api/request/ZRRequestContext.h"
#include "xml/ZRXmlDocument.h"

#include <string>

namespace zrcm {

// A response in the making, begun from the templates of the "DIRECTSRC" definitions.
class CZRResponseDocument
{
public:
    // Raises EZRNotExistException when the definitions lack a template. `mime` chooses that of the groups.
    CZRResponseDocument(const ZRRequestContext& context, bool mime);

    // Do nothing when the template has no such element.
    void SetResult(std::string_view text) { SetElementText("Result", text); }
    void SetResultEx(std::string_view text) { SetElementText("ResultEx", text); }

    // Adds a copy of the group template to DataInfo/Data.
    CZRXmlElement& AppendGroup();

    std::string Save() const { return std::string(m_document.SaveText().View()); }

private:
    void SetElementText(std::string_view name, std::string_view text);

    CZRXmlDocument m_document;
    std::unique_ptr<CZRXmlElement> m_groupTemplate;
    CZRXmlElement* m_data = nullptr;
};

// A property's value as a response shows it: the text "-1" for none, and "TRUE" or "FALSE" for a truth
// value. The result's ToString is the response's text.
CZRVariant ValueToText(const CZRVariant* pValue);

} // namespace zrcm
