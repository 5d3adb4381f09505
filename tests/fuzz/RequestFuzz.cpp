#include "api/request/Translation.h"

using namespace zrcm;

// Whatever is accepted must also give a response, so an exception is a finding too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::Translation translation;
    for (const ZRRoute route : {ZRRoute::IP, ZRRoute::Local}) {
        translation.Open(route, kProtocolZRPC | kProtocolSNMP | kProtocolD4);
        translation.Start(ZRAsText({data, size}));
        translation.Finish();
    }
    return 0;
}
