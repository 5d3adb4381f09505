#pragma once

#include "api/request/ZRInputStream.h"
#include "api/request/direct/ZRDirectRecord.h"

namespace zrcm {

class CZRProperty;

// A request that names objects or a command itself, in at least one record. Its response has one group for
// each record; a subclass knows where its module leaves the answers.
class CZRDirectRequest : public IZRRequest
{
public:
    // With `mime`, the response's ids and values travel as MIME parts.
    CZRDirectRequest(ZRRequestContext context, ZRDirectRecords records, bool mime);

    ZRResponse BuildResponse() final;

protected:
    // Called under the target's lock.
    virtual ZRDirectResults ReadResults(CZRProperty& root) const = 0;

    const ZRRequestContext& GetContext() const { return m_context; }
    const ZRDirectRecords& GetRecords() const { return m_records; }

private:
    const ZRRequestContext m_context;
    const ZRDirectRecords m_records;
    const bool m_mime;
};

} // namespace zrcm
