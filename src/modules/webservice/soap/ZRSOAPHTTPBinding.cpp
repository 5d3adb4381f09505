#include "modules/webservice/soap/ZRSOAPHTTPBinding.h"

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRStream.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleInstance.h"
#include "modules/webservice/http/ZRHTTPMessage.h"
#include "modules/webservice/mime/ZRMIMEMessage.h"
#include "modules/webservice/soap/ZRMDSOAP.h"
#include "modules/webservice/soap/ZRXOP.h"

namespace zrcm {

std::string CZRSOAPHTTPBinding::Request(CZRModuleInstance& http, std::string_view request)
{
    return ZROperation(kSOAPModule, [&] {
        if (request.empty())
            return std::string();
        IZRStream& sendStream = http.GetSendStream();
        sendStream.Clear();
        sendStream.Open(ZR_OPEN_WRITE);
        sendStream.WriteText(request);
        sendStream.Close();

        http.CallMethod(http.GetInstanceInfo().GetMethod());

        IZRStream& recvStream = http.GetRecvStream();
        if (recvStream.GetSize() == 0)
            return std::string();
        CZRByteArray received;
        received.ReadStream(recvStream);
        return expandResponse(http.GetParams().GetTarget(), ZRAsText(received.Bytes()));
    });
}

// Some peers send a bare multipart body, and its type with the boundary in the HTTP header alone.
std::string CZRSOAPHTTPBinding::expandResponse(CZRTarget* pTarget, std::string_view received)
{
    if (const CZRVariant code = ZRReadProperty(pTarget, kStatusCodeProperty); !code.IsEmpty())
        m_statusCode = static_cast<uint32_t>(code.GetLong());
    m_contentType = ZRReadProperty(pTarget, kContentTypeProperty).ToString(m_contentType);

    std::string response;
    if (m_contentType.ToLower().Find(kXOPMediaType) >= 0 && !CZRMIMEMessage().IsMIME(received))
        response.append("content-type: ").append(m_contentType).append("\r\nmime-version: 1.0\r\n\r\n\r\n");
    response.append(received);
    return response;
}

} // namespace zrcm
