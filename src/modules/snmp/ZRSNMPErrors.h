// The failures of the SNMP module.

#pragma once

#include "foundation/text/ZRString.h"
#include "foundation/trace/ZRTrace.h"
#include "snmp/Result.h"

#include <string_view>

namespace zrcm {

class CZRXmlElement;

inline constexpr ZR_CONST_STR kSnmpModule = "ZRMDSNMP";

// The module's own result codes, which lie above an agent's error statuses.
inline constexpr int32_t kSnmpBadRequestType = 1001;
inline constexpr int32_t kSnmpWrongAnswerName = 1501;
inline constexpr int32_t kSnmpBadValue = 2002;
inline constexpr int32_t kSnmpMissingAnswer = 2007;
inline constexpr int32_t kSnmpEmptyOid = 3003;

// Raises `EZRErrorResultException` for "SNMP", with one of the codes above or an error status.
[[noreturn]] void ZRRaiseSNMPError(const ZRLocation& where, int32_t code);

// Raises `EZRErrorResultException` for "SNMP(@snmpapi)" unless the library reports success.
void ZRCheckSNMPResult(const ZRLocation& where, snmp::Result result);

// Raises `EZRDefineFormatException` with the element's text, in which the communities are masked.
[[noreturn]] void ZRRaiseSNMPDefinitionError(const ZRLocation& where, const CZRXmlElement& element,
                                             std::string_view attribute);

// The attribute's value. A missing or empty one is a definition error.
const CZRString& ZRRequireSNMPAttribute(const ZRLocation& where, const CZRXmlElement& element,
                                        std::string_view attribute);

} // namespace zrcm
