// What the status, error and warning codes of an inkjet or dot-matrix printer mean.

#pragma once

#include "mibproxy/ZRMIBRows.h"
#include "mibproxy/inkjet/ZRInkjetReply.h"

namespace zrcm {

// Warning codes that mean the same share one alert. New alerts are numbered in this order.
enum class ZRInkWarning : uint8_t {
    PaperLow,
    InkLow,
    TankAlmostFull,
    Maintenance,
    CoverOpen,
    InkCoverOpen,
    WasteInkAlmostFull,
    BatteryLow,
    ForeignArticle,
    Unknown,
};
inline constexpr size_t kInkWarningCount = static_cast<size_t>(ZRInkWarning::Unknown) + 1;

// The alert for the status and the error code, or null.
const ZR_MIB_ALERT* FindInkAlert(const ZRInkjetStatus& record);

ZRInkWarning GetInkWarning(uint8_t code);
const ZR_MIB_ALERT& FindInkWarningAlert(ZRInkWarning warning);

ZRMIBCondition GetInkjetCondition(const ZRInkjetStatus& record);

} // namespace zrcm
