/*
 * Counts for each thread how many callbacks it is inside, so that a wait for callbacks is skipped
 * where it could deadlock.
 */
#include "api/common/ZRCallOut.h"

#include "api/common/ZRResult.h"
#include "api/common/ZRTicketQueue.h"
#include "foundation/thread/ZRThreadLocal.h"

namespace zrcm {
namespace {

TZRThreadLocal<int32_t> callbackDepth;

} // namespace

void ZRCallOut(const std::function<void()>& callback)
{
    // A count, because callbacks can nest: 1, 2, then 1 still marks the outer one.
    callbackDepth.Set(callbackDepth.Get() + 1);
    ZRIgnoreFailure(callback);
    callbackDepth.Set(callbackDepth.Get() - 1);
}

bool ZRIsInCallback()
{
    return callbackDepth.Get() > 0;
}

void ZRAwaitCallbacks(const CZRTicketQueue& callbacks)
{
    if (!ZRIsInCallback())
        callbacks.AwaitAll();
}

} // namespace zrcm
