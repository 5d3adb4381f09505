#include "api/common/ZRCallOut.h"

#include "api/common/ZRResult.h"
#include "api/common/ZRTicketQueue.h"

namespace zrcm {
namespace {

thread_local int32_t callbackDepth = 0;

} // namespace

void ZRCallOut(const std::function<void()>& callback)
{
    ++callbackDepth;
    ZRIgnoreFailure(callback);
    --callbackDepth;
}

bool ZRIsInCallback()
{
    return callbackDepth > 0;
}

void ZRAwaitCallbacks(const CZRTicketQueue& callbacks)
{
    if (!ZRIsInCallback())
        callbacks.AwaitAll();
}

} // namespace zrcm
