#pragma once

#include "foundation/text/ZRString.h"
#include "framework/model/ZRTarget.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zrcm {

class CZRProperty;
class CZRXmlDocument;

// Picks a field's row out of a table by the number in one of its columns, as for a network interface.
struct ZRInterfaceSearch
{
    std::string table;
    int32_t firstRow = 0;
    int32_t endRow = 0; // The first that is not searched.
    std::string keyColumn;
    int32_t key = 0;
    std::string valueColumn;
};

// A TBL element: one field of a service, where it stands in the response and where its value lies.
struct ZRServiceRow
{
    std::string id;
    std::string path;
    std::string groupId{};

    // These describe a row that is repeated, which is one with a list id.
    std::string listId{};
    std::string repetitionId{};
    int32_t repetitions = 1; // The list's first row says it for all.
    int32_t firstIndex = 0;
    std::string column{};

    std::optional<ZRInterfaceSearch> search{};

    bool IsListRow() const { return !listId.empty(); }
};

// A named set of a device's values, and the packet list that fetches them. Whoever passes a target's
// properties holds its lock.
struct ZRService
{
    std::string id;
    std::string packetList;
    std::vector<ZRServiceRow> rows{};

    // Where a field's value lies, for a list row in the repetition that counts from 1. Empty, which leads to
    // no property, for an unknown field and for a search that finds nothing.
    std::string GetPropertyPath(std::string_view fieldId, int32_t repetition, CZRProperty& root) const;

    // The properties and columns that the fields show.
    ZRShownFields GetShownFields() const;

    // Empties the fields and the columns of the lists that the exchange has not answered for, so that no
    // field shows what an earlier exchange read, nor a row that the device no longer has. A value that a
    // module wrote in the exchange stays.
    void ClearUnreadValues(CZRProperty& root, const CZRExchangeRecord& exchange) const;
};

using ZRServicePtr = std::shared_ptr<const ZRService>;

// The services of the "SRV2FUNC" definitions. They are read once, so any thread may use them.
class CZRServiceTable
{
public:
    // Without a document there are no services.
    explicit CZRServiceTable(const CZRXmlDocument* pDocument);

    // Null for an unknown service and for one that names no packet list.
    ZRServicePtr FindService(std::string_view id) const;

private:
    std::map<std::string, ZRServicePtr, std::less<>> m_services;
};

} // namespace zrcm
