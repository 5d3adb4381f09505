/*
 * Decodes arbitrary bytes as HTTP, first as one datagram, then as prefixes.
 */
#include "foundation/error/ZROperation.h"
#include "modules/webservice/http/ZRHTTPUDPExchange.h"

using namespace zrcm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // No datagram may raise, or anyone could end an exchange.
    const std::string_view datagram = ZRAsText({data, size});
    CZRHTTPMessage message;
    CZRHTTPUDPExchange::parseMessage(datagram, message);
    message.GetContentRange();

    CZRHTTPMessage inPieces;
    // One message object decodes prefixes of changing length: 9 bytes give 4, 9 and 3. Raising is
    // allowed here.
    for (const size_t length : {size / 2, size, size / 3})
        ZRTry("fuzz", [&] { inPieces.Decode(datagram.substr(0, length)); });
    return 0;
}
