/*
 * Decodes the input as MIME and, if that succeeds, encodes it again; a reported failure is no
 * finding.
 */
#include "foundation/error/ZROperation.h"
#include "modules/webservice/mime/ZRMIMEUtility.h"

using namespace zrcm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CZRMIMEUtility utility;
    ZRTry("fuzz", [&] {
        if (utility.Decode(ZRAsText({data, size})))
            utility.Encode();
    });
    return 0;
}
