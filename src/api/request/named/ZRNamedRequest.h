#pragma once

#include "api/request/ZRRequestContext.h"
#include "api/request/named/ZRRequestData.h"
#include "api/request/named/ZRServiceTable.h"

namespace zrcm {

class CZRXmlElement;

// A request for a service or for free fields. The values of a device without a Printer MIB are emulated
// from its status reply, so that a response has the same shape on every route.
class CZRNamedRequest final : public IZRRequest
{
public:
    CZRNamedRequest(ZRRequestContext context, ZRServicePtr service, CZRRequestDataList items);

    ZRFunctionCall Prepare() override;
    ZRResponse BuildResponse() override;

private:
    const ZRRequestContext m_context;
    const ZRServicePtr m_service;
    const CZRRequestDataList m_items;
};

} // namespace zrcm
