#include "api/request/direct/ZRDirectRequest.h"

#include "api/request/ZRResponseDocument.h"
#include "foundation/bytes/ZRByteOrder.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "modules/webservice/mime/ZRMIMEUtility.h"

namespace zrcm {
namespace {

void SetDirectContentsAttributes(CZRXmlElement& group, std::optional<ZRSnmpType> tag,
                                 std::optional<uint32_t> length)
{
    CZRString hex;
    if (tag) {
        hex.SetHexByte(static_cast<uint8_t>(*tag), false);
        group.SetAttribute("tag", hex);
    }
    if (length) {
        hex.SetHexUInt32(*length, ZRByteOrder::Big, false);
        group.SetAttribute("length", hex);
    }
}

// Returns the new part's id.
std::string AddMimePart(CZRMIMEUtility& parts, ZRBytesView bytes)
{
    std::string id = "ID-" + std::to_string(parts.GetCount() + 1);
    parts.Add(id, bytes);
    return id;
}

} // namespace

CZRDirectRequest::CZRDirectRequest(ZRRequestContext context, ZRDirectRecords records, bool mime)
    : m_context(std::move(context)),
      m_records(std::move(records)),
      m_mime(mime)
{}

ZRResponse CZRDirectRequest::BuildResponse()
{
    CZRTarget& target = m_context.route.GetTarget();
    CZRTargetLock lock(target);
    const Results results = ReadResults(target.GetProperties());
    lock.Unlock();

    CZRResponseDocument response(m_context, m_mime);
    response.SetResult(results.result);
    response.SetResultEx(results.resultEx);
    CZRMIMEUtility parts;
    for (const auto& [id, value, tag, length] : results.answers) {
        CZRXmlElement& group = response.AppendGroup();
        SetDirectContentsAttributes(group, tag, length);
        if (!m_mime) {
            group.SetAttribute("id", id);
            group.SetText(value.ToString());
            continue;
        }
        group.RemoveAttribute("id");
        group.SetAttribute("mimeid", AddMimePart(parts, id.Bytes()));
        if (value.GetDataSize() != 0) {
            const ZRSnmpType type = tag.value_or(ZRSnmpType::OctetString);
            group.SetText(AddMimePart(parts, ToNetworkOrderValue(value, type, length.value_or(0))));
        }
    }
    return {ZR_OK, m_mime ? CZRMIMEUtility::JoinData(response.Save(), parts.Encode()) : response.Save()};
}

} // namespace zrcm
