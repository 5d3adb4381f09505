/*
 * Loads a settings document and looks up texts, attributes and numbers among the root's children.
 * A lookup that finds nothing usable gives an empty optional or the fallback, so callers need not
 * tell the reasons apart.
 */
#include "api/common/ZRCallerDocument.h"

#include "api/common/ZRResult.h"

namespace zrcm {
namespace {

constexpr std::string_view kMissingElement = "UNKOWN_ELEMENT";
constexpr std::string_view kMissingAttribute = "UNKOWN_ATTRIBUTE";

} // namespace

bool CZRCallerDocument::Load(std::string_view text)
{
    // Only XML errors become false; others, such as exhausted memory, go on to the caller.
    ZRFailure failure = ZRTry(kFrameworkModule, [&] { m_document.LoadText(text); });
    if (failure && !ZRAs<EZRXmlException>(failure))
        ZRRethrow(std::move(failure));
    return !failure && m_document.GetDocumentElement() != nullptr;
}

std::optional<CZRString> CZRCallerDocument::GetElementText(std::string_view element) const
{
    const CZRXmlElement* pElement = GetRoot().GetFirstChildElement(element);
    if (!pElement || pElement->GetText() == kMissingElement)
        return std::nullopt;
    return pElement->GetText();
}

std::optional<CZRString> CZRCallerDocument::GetElementAttribute(std::string_view element,
                                                                std::string_view attribute) const
{
    const CZRXmlElement* pElement = GetRoot().GetFirstChildElement(element);
    // The node is tested first, so an attribute that is present but empty yields an empty string,
    // not nothing.
    if (!pElement || !pElement->GetAttributeNode(attribute) ||
        pElement->GetAttribute(attribute) == kMissingAttribute)
        return std::nullopt;
    return pElement->GetAttribute(attribute);
}

std::optional<int32_t> CZRCallerDocument::GetElementNumber(std::string_view element) const
{
    const std::optional<CZRString> text = GetElementText(element);
    // An empty element counts as having no number, not as 0.
    if (!text || text->IsEmpty() || !text->IsNumeric())
        return std::nullopt;
    return text->ToInt();
}

uint32_t CZRCallerDocument::GetElementNumber(std::string_view element, int32_t minimum,
                                             uint32_t fallback) const
{
    const std::optional<int32_t> number = GetElementNumber(element);
    // With minimum 1 and fallback 3, "5" gives 5 and "0" gives 3. The minimum must not be
    // negative, or -1 would be cast to 4294967295.
    return number && *number >= minimum ? static_cast<uint32_t>(*number) : fallback;
}

} // namespace zrcm
