#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/value/ZRVariant.h"

#include <optional>
#include <string>
#include <vector>

namespace zrcm {

class CZRMIMEUtility;
class CZRXmlElement;

// One SNMP object or local command of a direct request: an "access" pair and the pairs that follow it.
struct ZRDirectRecord
{
    std::string access;
    std::string oid{};
    std::string type{};
    std::string rtype{};
    std::string command{};
    // The part that `command` names, in the MIME form.
    std::optional<ZRBytes> commandData{};
    // A text as the caller wrote it, or what a part holds.
    CZRVariant value{};
};

using ZRDirectRecords = std::vector<ZRDirectRecord>;

// The word that stands for the legacy status reply, as a command and as an OID.
inline constexpr std::string_view kStatusCommand = "QBGetStatus";

// Reads the "key=value;" pairs in an attribute of every Group below `data`. A group's text is one more value
// for the key "value", and is never split. With parts, "oid", "command" and "value" name one of them; a part
// that is missing is empty.
ZRDirectRecords ReadDirectRecords(const CZRXmlElement& data, std::string_view attribute,
                                  const CZRMIMEUtility* pParts);

} // namespace zrcm
