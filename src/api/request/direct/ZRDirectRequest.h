#pragma once

#include "api/request/ZRRequestContext.h"
#include "api/request/direct/ZRDirectRecord.h"
#include "api/request/direct/ZRDirectValue.h"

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
    // What a record's group shows. The length is the value's BER length field, read as one number.
    struct Answer
    {
        CZRString id;
        CZRVariant value;
        std::optional<ZRSnmpType> tag{};
        std::optional<uint32_t> length{};
    };

    struct Results
    {
        CZRString result;
        CZRString resultEx{};
        std::vector<Answer> answers{};
    };

    // Called under the target's lock.
    virtual Results ReadResults(CZRProperty& root) const = 0;

    const ZRRequestContext& GetContext() const { return m_context; }
    const ZRDirectRecords& GetRecords() const { return m_records; }

private:
    const ZRRequestContext m_context;
    const ZRDirectRecords m_records;
    const bool m_mime;
};

} // namespace zrcm
