#pragma once

#include "foundation/error/ZRException.h"
#include "foundation/error/ZROperation.h"
#include "foundation/trace/ZRTrace.h"

#include <zrcm/zrcm.h>

namespace zrcm {

// The result code of a failure that the operation at hand has no code of its own for.
inline int32_t ZRGeneralResult(const ZRFailure& failure)
{
    return ZRAs<EZRMemoryAllocException>(failure) ? ZR_ERROR_OUT_OF_MEMORY : ZR_ERROR_FAILED;
}

// Runs `body`, which returns a result code, and turns whatever it raises into one with `translate`.
template <class Body>
int32_t ZRResultOf(Body&& body, int32_t (*translate)(const ZRFailure&) = ZRGeneralResult)
{
    int32_t result = ZR_OK;
    const ZRFailure failure = ZRTry(kFrameworkModule, [&] { result = body(); });
    return failure ? translate(failure) : result;
}

// Runs a step that has nobody to report its failure to, such as the body of a thread.
template <class Body>
void ZRIgnoreFailure(Body&& body)
{
    const ZRFailure dropped = ZRTry(kFrameworkModule, body);
}

} // namespace zrcm
