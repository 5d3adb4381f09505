#include "api/request/ZRFunction.h"

#include "api/common/ZRCallerDocument.h"
#include "api/request/ZRCapability.h"
#include "api/request/direct/ZRLocalRequest.h"
#include "api/request/direct/ZRMIBRequest.h"
#include "api/request/named/ZRFreeFields.h"
#include "api/request/named/ZRNamedRequest.h"
#include "foundation/error/ZROperation.h"
#include "framework/ZRCMApi.h"
#include "modules/webservice/mime/ZRMIMEUtility.h"

namespace zrcm {
namespace {

constexpr ZR_CONST_STR kFormError = "XML_FORM_ERROR";
constexpr ZR_CONST_STR kUndefinedName = "UNDEFINED_FUNCTION_NAME_ERROR";
constexpr ZR_CONST_STR kUnknownFunction = "UNKOWN_FUNCTION";

std::nullptr_t Refuse(ZR_CONST_STR reason)
{
    CZRTrace::TraceMessage(kFrameworkModule, "%s", reason);
    return nullptr;
}

ZRRequestType RequestTypeOf(const CZRXmlElement& root)
{
    return root.GetTagName() == "SetData" ? ZRRequestType::SetData : ZRRequestType::GetData;
}

// The first record decides what kind of request the records make up.
std::unique_ptr<IZRRequest> MakeDirectRequest(ZRRequestContext context, ZRDirectRecords records, bool mime)
{
    const std::string_view access = records.empty() ? std::string_view() : records.front().access;
    if (access == "MIB" && CZRMIBRequest::Accepts(context, records))
        return std::make_unique<CZRMIBRequest>(std::move(context), std::move(records), mime);
    if (access == "LOCAL" && context.route.UsesLocalChannel())
        return std::make_unique<CZRLocalRequest>(std::move(context), std::move(records), mime);
    return Refuse(kUnknownFunction);
}

std::unique_ptr<IZRRequest> ParseMimeRequest(ZRRequestContext context, const CZRXmlElement& data,
                                             std::string_view mimeDocument)
{
    CZRMIMEUtility parts;
    bool decoded = false;
    ZRTry(kFrameworkModule, [&] { decoded = parts.Decode(mimeDocument); });
    if (!decoded)
        return Refuse(kFormError);
    return MakeDirectRequest(std::move(context), ReadDirectRecords(data, "mimeid", &parts), true);
}

} // namespace

CZRFunction::CZRFunction(CZRCMApi& api) : m_api(api), m_services(api.GetDefineNode("SRV2FUNC")) {}

std::unique_ptr<IZRRequest> CZRFunction::ParseRequest(std::string_view text, const ZRRequestOrigin& origin)
{
    return ZROperation(kFrameworkModule, [&]() -> std::unique_ptr<IZRRequest> {
        const CZRMIMEUtility::Halves halves = CZRMIMEUtility::SplitData(text);
        CZRCallerDocument document;
        const CZRXmlElement* pGroup =
            document.Load(halves.xml) ? document.GetRoot().GetElementByPath("DataInfo/Data/Group") : nullptr;
        if (!pGroup)
            return Refuse(kFormError);
        std::optional<CZRRequestRoute> route = CZRRequestRoute::Choose(origin);
        if (!route)
            return Refuse(kUnknownFunction);

        ZRRequestContext context{m_api, origin.id, RequestTypeOf(document.GetRoot()), *std::move(route)};
        const CZRXmlElement& data = *pGroup->GetParentNode()->AsElement();
        const CZRString& id = pGroup->GetAttribute("id");
        if (id.Find("access=") >= 0) {
            return MakeDirectRequest(std::move(context), ReadDirectRecords(data, "id", nullptr),
                                     pGroup->GetAttribute("recvtype") == "mime");
        }
        if (!pGroup->GetAttribute("mimeid").IsEmpty())
            return ParseMimeRequest(std::move(context), data, halves.document);
        if (id.IsEmpty())
            return Refuse(kFormError);
        return ParseNamedRequest(std::move(context), *pGroup);
    });
}

std::string CZRFunction::BuildCapabilityXml(const CZRDeviceInfo& device, bool extendInfo)
{
    return ZROperation(kFrameworkModule, [&] { return WriteCapability(device, extendInfo); });
}

std::unique_ptr<IZRRequest> CZRFunction::ParseNamedRequest(ZRRequestContext context,
                                                           const CZRXmlElement& group) const
{
    const CZRString& id = group.GetAttribute("id");
    const bool freeFields = id == kFreeFieldsId;
    ZRServicePtr service =
        freeFields ? FindFunctionDefinition(m_api, group, context.id, context.route.GetProtocols())
                   : m_services.FindService(id);
    if (!service)
        return Refuse(kUndefinedName);

    CZRRequestDataList items = freeFields || SpellsOutContent(group) ? ExpandRequestChildren(*service, group)
                                                                     : ExpandTable(*service);
    return std::make_unique<CZRNamedRequest>(std::move(context), std::move(service), std::move(items));
}

} // namespace zrcm
