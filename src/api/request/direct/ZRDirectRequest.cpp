#include "api/request/direct/ZRDirectRequest.h"

#include "api/request/ZRInputStream.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"

namespace zrcm {

CZRDirectRequest::CZRDirectRequest(ZRRequestContext context, ZRDirectRecords records, bool mime)
    : m_context(std::move(context)),
      m_records(std::move(records)),
      m_mime(mime)
{}

ZRResponse CZRDirectRequest::BuildResponse()
{
    CZRTarget& target = m_context.route.GetTarget();
    CZRTargetLock lock(target);
    const ZRDirectResults results = ReadResults(target.GetProperties());
    lock.Unlock();
    return {ZR_OK, CZRInputStream(m_context, m_mime).BuildResult(results)};
}

} // namespace zrcm
