#include "api/request/direct/ZRDirectRecord.h"

#include "api/request/direct/ZRDirectValue.h"
#include "modules/webservice/mime/ZRMIMEUtility.h"
#include "xml/ZRXmlElement.h"

#include <algorithm>

namespace zrcm {
namespace {

// Unknown keys are passed over, and so is every pair before the first "access".
void ApplyPair(ZRDirectRecords& records, std::string_view key, std::string_view value)
{
    if (key == "access")
        records.push_back({std::string(value)});
    if (records.empty())
        return;

    ZRDirectRecord& record = records.back();
    if (key == "oid")
        record.oid = value;
    else if (key == "type")
        record.type = value;
    else if (key == "rtype")
        record.rtype = value;
    else if (key == "command")
        record.command = value;
    else if (key == "value")
        record.value.SetString(CZRString(value));
}

void ApplyPairs(ZRDirectRecords& records, std::string_view pairs)
{
    while (!pairs.empty()) {
        const std::string_view pair = pairs.substr(0, pairs.find(';'));
        pairs.remove_prefix(std::min(pair.size() + 1, pairs.size()));
        if (const size_t equals = pair.find('='); equals != std::string_view::npos)
            ApplyPair(records, pair.substr(0, equals), pair.substr(equals + 1));
    }
}

void ResolveContentIds(ZRDirectRecord& record, const CZRMIMEUtility& parts)
{
    const auto dataOf = [&](std::string_view id) {
        const std::shared_ptr<const ZRBytes> pData = parts.GetData(id);
        return pData ? *pData : ZRBytes();
    };
    // Callers in C tend to include the terminator of a text.
    const auto textOf = [&](std::string_view id) {
        const ZRBytes text = dataOf(id);
        return std::string(text.begin(), std::ranges::find(text, 0));
    };
    if (!record.oid.empty())
        record.oid = textOf(record.oid);
    if (!record.command.empty())
        record.commandData = dataOf(record.command);
    if (record.value.IsEmpty())
        return;
    if (record.type == "oidString")
        record.value.SetString(CZRString(textOf(record.value.GetString())));
    else
        record.value = ToHostOrderValue(dataOf(record.value.GetString()), GetSnmpTypeCode(record.type));
}

} // namespace

ZRDirectRecords ReadDirectRecords(const CZRXmlElement& data, std::string_view attribute,
                                  const CZRMIMEUtility* pParts)
{
    ZRDirectRecords records;
    for (const CZRXmlElement* pGroup : data.GetElementsByTagName("Group")) {
        ApplyPairs(records, pGroup->GetAttribute(attribute));
        if (!pGroup->GetText().IsEmpty())
            ApplyPair(records, "value", pGroup->GetText());
    }
    if (pParts) {
        for (ZRDirectRecord& record : records)
            ResolveContentIds(record, *pParts);
    }
    return records;
}

} // namespace zrcm
