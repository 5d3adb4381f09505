#include "mibproxy/inkjet/ZRInkjetAlerts.h"

#include "mibproxy/ZRMIBCodeTable.h"

namespace zrcm {
namespace {

constexpr uint8_t kStatusError = 0;
constexpr uint8_t kStatusIdle = 4;
constexpr uint8_t kStatusPaused = 5;
constexpr uint8_t kStatusNoCartridge = 8;
constexpr uint8_t kNoError = 1;

// An alert is severity, training level, alert code and text.
constexpr ZR_MIB_ALERT kPausedAlert = {3, 3, 1, "Paused"};
constexpr ZR_MIB_ALERT kNoCartridgeAlert = {3, 4, 1102, "Set the ink cartridge"};

// By error code. Callers may compare the texts, so their slips stay.
constexpr TZRCodeRow<ZR_MIB_ALERT> kErrorAlerts[] = {
    {{0, 0}, {3, 4, 1, "Turn off the printer"}},
    {{2, 2}, {3, 3, 3, "Close top cover"}},
    {{3, 3}, {3, 3, 1, "Set the paper release lever to the correct position"}},
    {{4, 4}, {3, 4, 8, "Remove the paper"}},
    {{5, 5}, {3, 4, 1102, "Change the ink cartridge"}},
    {{6, 6}, {3, 3, 808, "Supply the paper"}},
    {{7, 7}, {3, 4, 1, "Panel operation"}},
    {{8, 8}, {3, 4, 2, "Turn off the printer"}},
    {{9, 10}, {3, 4, 1, "Set correct paper"}},
    {{11, 11}, {3, 4, 1, "Change the ribbon cartridge"}},
    {{12, 12}, {3, 4, 1, "Set correct paper"}},
    {{13, 13}, {3, 4, 1, "Set the paper thickness level the match the thickness of your paper"}},
    {{14, 14}, {3, 4, 1, "Remove the paper"}},
    {{15, 15}, {3, 4, 1, ""}},
    {{16, 16}, {3, 4, 1110, "Maintenance tank full"}},
    {{17, 17}, {3, 4, 1, "Remove the loading position"}},
    {{18, 18}, {3, 4, 1, "Reload paper"}},
    {{19, 19}, {3, 3, 1, "Please wait"}},
    {{20, 20}, {3, 4, 1, "Paper not cut"}},
    {{21, 21}, {3, 4, 1, "Set paper lever"}},
    {{22, 22}, {3, 4, 1, "Remove paper"}},
    {{23, 23}, {3, 4, 1, "Reload paper"}},
    {{24, 24}, {3, 4, 1, "Paper not straight"}},
    {{25, 25}, {3, 4, 1, "Cleaning failed"}},
    {{26, 26}, {3, 3, 3, "Close the ink cartridge cover"}},
    {{27, 27}, {3, 4, 1, "Set ink cartridge"}},
    {{28, 28}, {3, 4, 1, "Cutter error"}},
    {{29, 29}, {3, 4, 1, "Cutter jam error"}},
    {{30, 30}, {3, 4, 1, "Set the correct ink cartridge"}},
    {{31, 31}, {3, 3, 3, "Close the cutter cover"}},
    {{32, 32}, {3, 4, 1, "Lower ink levers"}},
    {{33, 33}, {3, 2, 2, "Unknown error"}},
    {{34, 34}, {3, 4, 1, "No maintenance tank"}},
    {{35, 35}, {3, 4, 1, "Set the correct ink cartridge"}},
    {{36, 36}, {3, 4, 1, "Command error"}},
    {{37, 37}, {3, 3, 3, "Rear cover open"}},
    {{38, 38}, {3, 4, 1, "Change paper type"}},
    {{39, 39}, {3, 4, 1, "Stop auto adjustment"}},
    {{40, 40}, {3, 4, 1, "Nozzles still clogged"}},
    {{41, 41}, {3, 4, 1301, "Set the paper tray"}},
    {{42, 42}, {3, 4, 1, "Reomve the paper"}},
    {{43, 43}, {3, 4, 1, "Medium recognition failed"}},
    {{44, 44}, {3, 4, 1110, "Waste ink tank full in the cartridge"}},
    {{45, 45}, {3, 4, 1, "No maintenance tank"}},
    {{46, 46}, {3, 4, 1110, "Maintenance tank full"}},
    {{47, 47}, {3, 4, 1, "Battery voltage is abnormal"}},
    {{48, 48}, {3, 4, 1, "Battery overheating"}},
    {{49, 49}, {3, 4, 1, "Battery is empty"}},
    {{50, 50}, {3, 4, 1102, "Replace the Print Pack"}},
    {{51, 51}, {3, 4, 1, "Use the Initial Photo cartridge"}},
    {{52, 52}, {3, 4, 1102, "Replace the Print Pack"}},
    {{53, 53}, {3, 4, 1, "Temperature is abnormaly"}},
    {{54, 54}, {3, 3, 3, "Close the maintenance tank cover"}},
    {{55, 55}, {3, 3, 3, "Close top cover"}},
    {{56, 56}, {3, 4, 1, "Guide error"}},
    {{57, 57}, {3, 4, 1110, "Maintenance tank full"}},
    {{58, 58}, {3, 4, 1, "No maintenance tank"}},
    {{59, 59}, {3, 3, 4, "Ink cover open failed"}},
    {{60, 60}, {3, 4, 1108, "Maintenance tank almost full"}},
    {{61, 61}, {3, 4, 1105, "Prepare new ink cartridge"}},
    {{62, 62}, {3, 4, 1, "Take-up timeout"}},
    {{63, 63}, {3, 4, 1, "Remove the paper"}},
    {{64, 64}, {3, 5, 3, "Close the maintenance cover"}},
    {{65, 65}, {3, 5, 1, "Maintenance required"}},
    {{66, 66}, {3, 4, 1, "Spectrophotometer error"}},
    {{67, 67}, {3, 4, 1, "Take-up error"}},
    {{68, 69}, {3, 4, 1, "Remove the medium"}},
    {{70, 255}, {3, 2, 2, "Unknown error"}},
};

constexpr TZRCodeRow<uint8_t> kErrorBits[] = {
    {{2, 2}, kDoorOpen},
    {{4, 4}, kJammed},
    {{5, 5}, kNoToner},
    {{6, 6}, kNoPaper},
    {{26, 26}, kDoorOpen},
    {{31, 31}, kDoorOpen},
    {{37, 37}, kDoorOpen},
    {{47, 48}, kServiceRequested},
    {{50, 50}, kNoToner},
    {{52, 52}, kNoToner},
    {{54, 55}, kDoorOpen},
    {{61, 61}, kLowToner},
    {{64, 65}, kServiceRequested},
};

struct WarningRow
{
    ZR_MIB_ALERT alert;
    uint8_t errorBit = 0;
};

// In the order of ZRInkWarning.
constexpr WarningRow kWarnings[kInkWarningCount] = {
    {{4, 4, 807, "Supply the paper"}, kLowPaper},
    {{4, 4, 1105, "Prepare new ink cartridge"}, kLowToner},
    {{4, 4, 1108, "Maintenance tank almost full"}},
    {{4, 4, 1, "Maintenance request"}},
    {{4, 3, 3, "Close the cover"}, kDoorOpen},
    {{4, 3, 3, "Close the ink cover"}, kDoorOpen},
    {{4, 4, 1108, "Waste ink tank almost full in the cartridge"}},
    {{4, 4, 1, "Battery near empty"}},
    {{4, 4, 1, "Foreign article detected"}},
    {{4, 2, 2, "Unknown warning"}},
};

constexpr TZRCodeRow<ZRInkWarning> kWarningCodes[] = {
    {{0, 1}, ZRInkWarning::PaperLow},         {{16, 26}, ZRInkWarning::InkLow},
    {{32, 32}, ZRInkWarning::TankAlmostFull}, {{33, 33}, ZRInkWarning::Maintenance},
    {{34, 34}, ZRInkWarning::TankAlmostFull}, {{35, 35}, ZRInkWarning::CoverOpen},
    {{36, 36}, ZRInkWarning::TankAlmostFull}, {{48, 57}, ZRInkWarning::InkLow},
    {{64, 64}, ZRInkWarning::InkCoverOpen},   {{66, 66}, ZRInkWarning::WasteInkAlmostFull},
    {{67, 67}, ZRInkWarning::InkLow},         {{80, 90}, ZRInkWarning::InkLow},
    {{96, 96}, ZRInkWarning::BatteryLow},     {{97, 97}, ZRInkWarning::ForeignArticle},
};

bool IsInError(const ZRInkjetStatus& record)
{
    return record.status == kStatusError && record.error.value_or(0) != kNoError;
}

} // namespace

const ZR_MIB_ALERT* FindInkAlert(const ZRInkjetStatus& record)
{
    if (record.status == kStatusPaused)
        return &kPausedAlert;
    if (record.status == kStatusNoCartridge)
        return &kNoCartridgeAlert;
    return IsInError(record) ? ZRFindByCode(kErrorAlerts, record.error.value_or(0)) : nullptr;
}

ZRInkWarning GetInkWarning(uint8_t code)
{
    return ZRValueByCode(kWarningCodes, code, ZRInkWarning::Unknown);
}

const ZR_MIB_ALERT& FindInkWarningAlert(ZRInkWarning warning)
{
    return kWarnings[static_cast<size_t>(warning)].alert;
}

ZRMIBCondition GetInkjetCondition(const ZRInkjetStatus& record)
{
    ZRMIBCondition condition{.errorState = 0};
    if (record.status == kStatusPaused || IsInError(record)) {
        condition = {ZRDeviceStatus::Down, ZRPrinterStatus::Other, kOffline};
    } else if (record.status) {
        condition.deviceStatus = record.warnings.empty() ? ZRDeviceStatus::Running : ZRDeviceStatus::Warning;
        condition.printerStatus =
            record.status == kStatusIdle ? ZRPrinterStatus::Idle : ZRPrinterStatus::Printing;
    }

    if (IsInError(record) && record.error)
        condition.errorState |= ZRValueByCode(kErrorBits, *record.error, 0);
    for (const uint8_t code : record.warnings)
        condition.errorState |= kWarnings[static_cast<size_t>(GetInkWarning(code))].errorBit;
    return condition;
}

} // namespace zrcm
