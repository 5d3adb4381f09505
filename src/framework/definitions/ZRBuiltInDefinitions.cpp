#include "framework/definitions/ZRBuiltInDefinitions.h"

#include "framework/definitions/builtin/ZRStd.h"

namespace zrcm {

ZRBytesView ZRGetBuiltInDefinitions()
{
    return {g_ZRCMDEF, g_ZRCMDEFLen};
}

} // namespace zrcm
