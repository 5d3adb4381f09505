#pragma once

#include "api/exchange/ZRRequest.h"
#include "api/request/named/ZRServiceTable.h"

namespace zrcm {

class CZRCMApi;
class CZRXmlElement;
struct ZRRequestContext;

// The translator between the caller's documents, which docs/requests.md describes, and the framework's
// functions and properties. It keeps nothing of a request. Why one was refused goes to the trace.
class CZRFunction final : public IZRRequestTranslator
{
public:
    // The framework has its definitions loaded, and outlives the translator and its requests.
    explicit CZRFunction(CZRCMApi& api);

    std::unique_ptr<IZRRequest> ParseRequest(std::string_view text, const ZRRequestOrigin& origin) override;
    std::string BuildCapabilityXml(const CZRDeviceInfo& device, bool extendInfo) override;

private:
    std::unique_ptr<IZRRequest> ParseNamedRequest(ZRRequestContext context, const CZRXmlElement& group) const;

    CZRCMApi& m_api;
    const CZRServiceTable m_services;
};

} // namespace zrcm
