#include "foundation/trace/ZRDebugLogger.h"

#include "foundation/value/ZRDateTime.h"

namespace zrcm {

CZRString CZRDebugLogger::GetTimeStampText(bool milliseconds)
{
    CZRDateTime now;
    now.SetNow();
    CZRString stamp = now.GetDateText() + (milliseconds ? now.GetTimeTextMs() : now.GetTimeText()) + "_";
    stamp.Replace("/", "");
    stamp.Replace(":", "");
    stamp.Replace(".", "_");
    return stamp;
}

} // namespace zrcm
