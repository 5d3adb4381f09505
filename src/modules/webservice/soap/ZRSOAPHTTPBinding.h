#pragma once

#include "foundation/text/ZRString.h"

#include <string>

namespace zrcm {

class CZRModuleInstance;
class CZRTarget;

// Carries one request through an HTTP instance.
class CZRSOAPHTTPBinding
{
public:
    // Runs the instance with the method of its definition. Returns the response body, a package always with
    // its MIME header, or nothing when the instance received none or the request is empty.
    std::string Request(CZRModuleInstance& http, std::string_view request);

    // What the HTTP instance left in the target about the response.
    uint32_t GetStatusCode() const { return m_statusCode; }
    const CZRString& GetContentType() const { return m_contentType; }

private:
    std::string expandResponse(CZRTarget* pTarget, std::string_view received);

    uint32_t m_statusCode = 0;
    CZRString m_contentType;
};

} // namespace zrcm
