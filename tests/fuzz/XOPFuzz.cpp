/*
 * Reads the same bytes as a SOAP reply and as an XOP package, and writes back a package that was
 * read.
 */
#include "foundation/error/ZROperation.h"
#include "modules/webservice/soap/ZRSOAPReply.h"

using namespace zrcm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view response = ZRAsText({data, size});
    ZRTry("fuzz", [&] { CZRSOAPReply(response).GetResultCode(); });
    ZRTry("fuzz", [&] {
        CZRXOP package;
        if (package.Deserialize(response))
            package.Serialize();
    });
    return 0;
}
