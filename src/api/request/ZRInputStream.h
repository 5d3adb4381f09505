#pragma once

#include "api/request/ZRRequestContext.h"
#include "api/request/direct/ZRDirectValue.h"
#include "api/request/named/ZRRequestData.h"
#include "xml/ZRXmlDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace zrcm {

class CZRMIMEUtility;
class CZRProperty;
struct ZRService;

// What the group of a direct request's record shows. The length is the value's BER length field, read as one
// number.
struct ZRDirectAnswer
{
    CZRString id;
    CZRVariant value;
    std::optional<ZRSnmpType> tag{};
    std::optional<uint32_t> length{};
};

// What a direct request found in the target: a result for the whole request, and an answer for each record.
struct ZRDirectResults
{
    CZRString result;
    CZRString resultEx{};
    std::vector<ZRDirectAnswer> answers{};
};

// A response in the making, begun from the templates of the "DIRECTSRC" definitions, and filled from what the
// request found in the target.
class CZRInputStream
{
public:
    // Raises EZRNotExistException when the definitions lack a template. With `mime` the groups take that of
    // a MIME response, and a direct request's ids and values travel as MIME parts.
    CZRInputStream(const ZRRequestContext& context, bool mime);

    // Adds a copy of the group template to DataInfo/Data.
    CZRXmlElement& AppendGroup();

    // Writes into `top` the groups, lists and fields that the items ask for, with the service's values below
    // `root`, whose target's lock the caller holds.
    void BuildGetDataResult(CZRXmlElement& top, const ZRService& service, const CZRRequestDataList& items,
                            CZRProperty& root) const;

    // The whole response to a direct request: its result, and a group for each answer.
    std::string BuildResult(const ZRDirectResults& results);

    std::string Save() const { return std::string(m_document.SaveText().View()); }

    // Lays the document out as a response: one element a line, and each text as the device sent it but for
    // the tabs and line feeds at either end. The capability document is laid out so too, so that it shows a
    // device's name as a response does.
    static void LayOut(CZRXmlDocument& document);

    // A property's value as a response shows it: the text "-1" for none, and "TRUE" or "FALSE" for a truth
    // value. The result's ToString is the response's text.
    static CZRVariant ValueToText(const CZRVariant* pValue);

private:
    // Begins the document with the response template, and keeps the template of a group.
    void BuildResponse(const ZRRequestContext& context);
    // Does nothing when the template has no such element.
    void SetElementText(std::string_view name, std::string_view text);

    static void SetDirectContentsAttributes(CZRXmlElement& group, std::optional<ZRSnmpType> tag,
                                            std::optional<uint32_t> length);
    // Returns the new part's id.
    static std::string AddMimePart(CZRMIMEUtility& parts, ZRBytesView bytes);

    CZRXmlDocument m_document;
    std::unique_ptr<CZRXmlElement> m_groupTemplate;
    CZRXmlElement* m_data = nullptr;
    const bool m_mime;
};

} // namespace zrcm
