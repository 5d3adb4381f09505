// What the status code of a page printer means.

#pragma once

#include "mibproxy/ZRMIBRows.h"

namespace zrcm {

// Null for a code that is no cause for an alert.
const ZR_MIB_ALERT* FindAlert(uint16_t statusCode, uint8_t format);

ZRMIBCondition GetPageCondition(uint16_t statusCode);

} // namespace zrcm
