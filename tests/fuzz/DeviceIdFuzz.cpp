/*
 * Reads the device from a status text of arbitrary bytes, which must not raise or crash.
 */
#include "foundation/ZRTypes.h"
#include "mibproxy/ZRMIBProxyStatus.h"

using namespace zrcm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CZRMIBProxyStatus({ZRAsText({data, size}), "00000"}, {}).GetHrDevice();
    return 0;
}
