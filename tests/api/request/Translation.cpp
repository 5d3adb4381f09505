#include "api/request/Translation.h"

#include "framework/definitions/ZRBuiltInDefinitions.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "xml/ZRXmlDocument.h"

#include <utility>

namespace zrcm::test {
namespace {

std::string Request(const std::string& root, std::string_view groups)
{
    return "<" + root + "><DataInfo><Data>" + std::string(groups) + "</Data></DataInfo></" + root + ">";
}

} // namespace

Translation::Translation()
{
    CZRCMApiConfig config;
    config.SetBinaryData(ZRGetBuiltInDefinitions());
    api.Initialize(&config, nullptr, [](CZRCMApi&) {});
    translator = std::make_unique<CZRFunction>(api);
    Open(ZRRoute::IP, kProtocolZRPC | kProtocolSNMP);
}

void Translation::Define(std::string_view document)
{
    CZRXmlDocument loaded;
    loaded.LoadText(document);
    api.GetDefineNode(loaded.GetDocumentElement()->GetTagName())->CopyFrom(loaded);
    translator = std::make_unique<CZRFunction>(api);
}

void Translation::Open(ZRRoute route, ZRProtocols protocols, const char* pAddress)
{
    ZRTargetPtr target = api.CreateTarget();
    if (route != ZRRoute::Local)
        ZRWriteProperty(target.get(), "toIPAddress", CZRVariant(pAddress));
    origin.device = std::make_shared<CZRDeviceInfo>(std::move(target), route);
    origin.device->AddSupportedProtocols(protocols);
    origin.settings = origin.device->GetDeviceHandle().GetSettings();
}

void Translation::OpenShare(uint32_t kind, ZRProtocols protocols)
{
    Open(ZRRoute::Share, protocols);
    Target().SetSharePort("port", kind);
}

std::unique_ptr<IZRRequest> Translation::Parse(std::string_view request)
{
    return translator->ParseRequest(request, origin);
}

ZRFunctionCall Translation::Start(std::string_view request)
{
    m_request = Parse(request);
    if (!m_request)
        return {"refused", {}};
    const ZRFunctionCall call = m_request->Prepare();
    const CZRTargetLock lock(Target());
    Target().GetExchangeRecord().Begin();
    return call;
}

ZRResponse Translation::Finish()
{
    const std::unique_ptr<IZRRequest> request = std::exchange(m_request, nullptr);
    return request ? request->BuildResponse() : ZRResponse{ZR_ERROR_BAD_DOCUMENT, {}};
}

CZRVariant Translation::Get(std::string_view path) const
{
    return ZRReadProperty(&Target(), path);
}

void Translation::Set(std::string_view path, const CZRVariant& value) const
{
    const CZRTargetLock lock(Target());
    ZRWriteProperty(&Target(), path, value);
    Target().GetExchangeRecord().NoteWritten(path);
}

void Translation::SetBytes(std::string_view path, std::string_view bytes) const
{
    CZRVariant value;
    value.SetBinary(ZRAsBytes(bytes));
    Set(path, value);
}

std::string GetData(std::string_view groups)
{
    return Request("GetData", groups);
}

std::string SetData(std::string_view groups)
{
    return Request("SetData", groups);
}

} // namespace zrcm::test
