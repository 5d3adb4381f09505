// Requests that list fields freely, by the names that the ZRPC and SNMP definitions give them.

#pragma once

#include "api/device/ZRProtocol.h"
#include "api/request/named/ZRServiceTable.h"

namespace zrcm {

class CZRCMApi;
class CZRXmlElement;

// The group id of such a request.
inline constexpr std::string_view kFreeFieldsId = "GetData";

// Makes a service of those of the group's fields that one of the protocols can fetch; null when there is
// none. Its packet lists, "GetDirectData" and the id, replace the id's previous ones in the ZRPC and SNMP
// documents, from where the modules read them at each run.
ZRServicePtr FindFunctionDefinition(CZRCMApi& api, const CZRXmlElement& group, int32_t id,
                                    ZRProtocols protocols);

} // namespace zrcm
