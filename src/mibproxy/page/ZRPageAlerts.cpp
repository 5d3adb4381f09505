/*
 * Turns the status code of a page printer into the two things the MIB reports about it: an alert
 * with severity, training level, code and text, and a condition made of device status, printer
 * status and error bits. Both come from constant tables of code ranges with inclusive ends. The
 * alert also depends on the reply format, the condition on the status code alone. Nothing here
 * keeps state, so the two functions can be called in any order. A new code may need a row in
 * several tables, since none is derived from another.
 */
#include "mibproxy/page/ZRPageAlerts.h"

#include "mibproxy/ZRMIBCodeTable.h"

namespace zrcm {
namespace {

// Printers with a reply format from this one on tell the maintenance warnings apart.
constexpr uint8_t kFirstDetailedFormat = 0x61;
// Serves two purposes, so a change here moves both: FindAlert merges these codes into one alert
// for older formats, and kErrorBits sets kServiceRequested for them whatever the format. The range
// takes in the worn photoconductor row from 2049, the cleaning row from 2065 and the unknown
// warnings up to 2559.
constexpr ZRCodeRange kMaintenanceCodes = {2049, 2559};
// Same field order as the alert rows: severity 4, training level 5, alert code 1. It stands apart
// from kAlerts because its choice depends on the format as well, which a lookup by status code
// alone can't express.
constexpr ZR_MIB_ALERT kMaintenanceAlert = {4, 5, 1, "Maintenance Req"};

// Status codes; then severity, training level, alert code and text.
constexpr TZRCodeRow<ZR_MIB_ALERT> kAlerts[] = {
    {{1001, 1001}, {3, 3, 1, "Offline"}},
    {{1014, 1014}, {1, 3, 1, "Calibrating Printer"}},
    {{1019, 1019}, {3, 3, 1, "Please Wait"}},
    {{2000, 2000}, {4, 4, 1, "Format Error ROM"}},
    {{2001, 2001}, {4, 3, 1104, "Toner Low"}},
    {{2002, 2002}, {4, 3, 1, "Image Optimum"}},
    {{2003, 2003}, {4, 4, 1, "Need Memory"}},
    {{2004, 2004}, {4, 3, 1, "Check Paper Size"}},
    {{2005, 2005}, {4, 3, 1, "Duplex print was off"}},
    {{2006, 2006}, {4, 3, 1, "Face-up print off"}},
    {{2007, 2007}, {4, 3, 1, "Card Battery Low"}},
    {{2008, 2008}, {4, 3, 1, "Check Paper Type"}},
    {{2009, 2009}, {4, 3, 1, "Outbin Select Error"}},
    {{2010, 2010}, {4, 3, 1111, "Warning Photoconductor"}},
    {{2011, 2011}, {4, 3, 1107, "Waste Toner Nearfull"}},
    {{2012, 2012}, {4, 3, 1, "Oil Roll Near Empty"}},
    {{2013, 2013}, {4, 3, 1, "Collate was disabled"}},
    {{2014, 2014}, {4, 3, 1, "Can't Staple"}},
    {{2015, 2015}, {4, 3, 1, "Staple Align"}},
    {{2016, 2016}, {4, 3, 1, "Check Stapler"}},
    {{2017, 2031}, {4, 3, 1104, "Toner Low"}},
    {{2032, 2048}, {4, 2, 2, "Unknown Warning"}},
    {{2049, 2063}, {4, 3, 1111, "Worn Photoconductor"}},
    {{2064, 2064}, {4, 2, 2, "Unknown Warning"}},
    {{2065, 2071}, {4, 4, 1, "Clean Parts"}},
    {{2072, 2072}, {4, 4, 1, "Can't Print"}},
    {{2073, 2559}, {4, 2, 2, "Unknown Warning"}},
    {{2560, 2560}, {4, 3, 1, "Time exceeded"}},
    {{2561, 2561}, {4, 3, 1, "PS3 Hard Disk full"}},
    {{2562, 2562}, {4, 3, 1, "Worn Fuser"}},
    {{2563, 2563}, {4, 3, 1, "Worn Transfer Belt"}},
    {{2564, 2564}, {4, 5, 1, "Depleted Battery"}},
    {{2565, 2565}, {4, 4, 1, "Reserve JobCanceled"}},
    {{2566, 2566}, {4, 3, 1104, "Cart Near Expiry"}},
    {{2567, 2567}, {4, 3, 1, "Screen Mismatch"}},
    {{2568, 2568}, {4, 3, 1, "Print Failure"}},
    {{2569, 2569}, {4, 3, 1, "Hard Disk full"}},
    {{2570, 2570}, {4, 4, 1, "Form Data Canceled"}},
    {{2571, 2571}, {4, 4, 1, "Unknown Warning"}},
    {{2572, 2999}, {4, 2, 2, "Unknown Warning"}},
    {{3000, 3000}, {3, 3, 1, "Print Overrun"}},
    {{3001, 3001}, {3, 3, 1, "Memory Overflow"}},
    {{3002, 3003}, {3, 3, 1, "Invalid Size"}},
    {{3004, 3004}, {3, 3, 1, "Duplex Memory Overflow"}},
    {{3005, 3005}, {3, 3, 1, "Can't Print Duplex"}},
    {{3006, 3006}, {3, 4, 1, "Faceup Path Selected"}},
    {{3007, 3007}, {3, 3, 1, "Invalid Data"}},
    {{3008, 3999}, {3, 2, 2, "Unknown Error"}},
    {{4000, 4000}, {3, 4, 1, "Insert Imaging Crtg"}},
    {{4001, 4001}, {3, 4, 1101, "Toner Out"}},
    {{4002, 4002}, {3, 3, 3, "Printer Open"}},
    {{4003, 4003}, {3, 4, 1, "Invalid ROM"}},
    {{4004, 4004}, {3, 4, 1, "Operation Error Card/Cartridge"}},
    {{4005, 4005}, {3, 4, 1, "Invalid Option"}},
    {{4006, 4006}, {3, 4, 1, "Write Error ROM"}},
    {{4007, 4007}, {3, 3, 801, "Insert Paper Tray"}},
    {{4008, 4008}, {3, 4, 8, "Paper Jam"}},
    {{4009, 4009}, {3, 4, 8, "Feed Jam"}},
    {{4010, 4010}, {3, 3, 808, "Paper Out"}},
    {{4011, 4011}, {3, 4, 8, "Feed Jam"}},
    {{4012, 4012}, {3, 4, 8, "Exiting Paper Jam"}},
    {{4013, 4013}, {3, 3, 1, "Turn Paper"}},
    {{4014, 4014}, {3, 4, 1, "Invalid Aux I/F Card"}},
    {{4015, 4015}, {3, 3, 3, "Duplex Unit Open"}},
    {{4016, 4016}, {3, 3, 1, "Check Duplex P-Size"}},
    {{4017, 4017}, {3, 4, 8, "Paper Jam in Duplex"}},
    {{4018, 4018}, {3, 4, 1, "Invalid I/F module"}},
    {{4019, 4019}, {3, 4, 1, "Change Card Battery"}},
    {{4020, 4020}, {3, 4, 1, "Check Serial I/F"}},
    {{4021, 4021}, {3, 4, 8, "Check OHP Sheet"}},
    {{4022, 4022}, {3, 4, 1, "Insert Photoconductor"}},
    {{4023, 4023}, {3, 4, 1, "Insert Waste Toner Box"}},
    {{4024, 4024}, {3, 4, 1, "Insert Oil Roll"}},
    {{4025, 4025}, {3, 3, 3, "Exit Cover Open"}},
    {{4026, 4026}, {3, 3, 3, "Fuser Unit Open"}},
    {{4027, 4027}, {3, 3, 3, "Paper Unit Open"}},
    {{4028, 4028}, {3, 4, 1112, "Replace Photoconductor"}},
    {{4029, 4029}, {3, 4, 1109, "Replace Waste Toner Box"}},
    {{4030, 4030}, {3, 4, 1, "Replace Oil Roll"}},
    {{4031, 4031}, {3, 4, 8, "Irregular Density"}},
    {{4032, 4032}, {3, 4, 1, "Wrong Photoconductor"}},
    {{4033, 4033}, {3, 4, 1, "Photoconductor Trouble"}},
    {{4034, 4034}, {3, 3, 3, "Feeder Cover Open"}},
    {{4035, 4035}, {3, 3, 3, "Cover A Open"}},
    {{4036, 4036}, {3, 3, 3, "Cover B Open"}},
    {{4037, 4037}, {3, 3, 3, "Cover C Open"}},
    {{4038, 4038}, {3, 3, 3, "Cover D Open"}},
    {{4039, 4039}, {3, 3, 3, "Cover E Open"}},
    {{4040, 4040}, {3, 3, 3, "Cover F Open"}},
    {{4041, 4041}, {3, 3, 3, "Cover G Open"}},
    {{4042, 4042}, {3, 3, 3, "Cover H Open"}},
    {{4043, 4044}, {3, 4, 2, "Unknown Error"}},
    {{4045, 4045}, {3, 3, 1, "Multibin is Removed"}},
    {{4046, 4046}, {3, 4, 1, "Finisher Not Connect"}},
    {{4047, 4047}, {3, 4, 1, "Install Staple Cart"}},
    {{4048, 4048}, {3, 4, 1, "Staple Supply"}},
    {{4049, 4063}, {3, 4, 1, "Insert Imaging Crtg"}},
    {{4064, 4064}, {3, 4, 2, "Unknown Error"}},
    {{4065, 4079}, {3, 4, 1101, "Toner Out"}},
    {{4080, 4080}, {3, 4, 1, "Insert Duplex Tray"}},
    {{4081, 4081}, {3, 4, 8, "Jam in Duplex Tray"}},
    {{4082, 4082}, {3, 4, 8, "Jam in Duplex Cover"}},
    {{4083, 4083}, {3, 4, 1, "Duplex Unit Fail"}},
    {{4084, 4084}, {3, 4, 1, "Image Crtg ID Error"}},
    {{4085, 4085}, {3, 4, 1, "Image Crtg R/W Error"}},
    {{4086, 4086}, {3, 4, 1, "Paper Size Error"}},
    {{4087, 4087}, {3, 4, 1, "Set MP Tray or ENV Tray"}},
    {{4088, 4088}, {3, 4, 1, "Set Env Tray"}},
    {{4089, 4089}, {3, 4, 1, "MCU version up?"}},
    {{4090, 4090}, {3, 3, 1, "Face-down Full"}},
    {{4091, 4099}, {3, 3, 1, "Finisher Full"}},
    {{4100, 4100}, {3, 4, 2, "Unknown Error"}},
    {{4101, 4199}, {3, 3, 1, "Multibin Full"}},
    {{4200, 4200}, {3, 3, 1, "Remove Output Paper"}},
    {{4201, 4201}, {3, 4, 1, "Invalid PS3"}},
    {{4202, 4202}, {3, 4, 1, "Invalid HDD"}},
    {{4203, 4203}, {3, 4, 1, "Can'tAdjustFnshrTray"}},
    {{4204, 4204}, {3, 4, 2, "Unknown Error"}},
    {{4205, 4205}, {3, 4, 8, "Paper Jam in Mailbox"}},
    {{4206, 4206}, {3, 4, 8, "Paper Jam in Shifter"}},
    {{4207, 4207}, {3, 3, 903, "Shifter Full"}},
    {{4208, 4208}, {3, 3, 3, "Rear Cover Open"}},
    {{4209, 4209}, {3, 4, 2, "Unknown Error"}},
    {{4210, 4210}, {3, 3, 3, "Unit DM Open"}},
    {{4211, 4211}, {3, 3, 3, "Unit A Open"}},
    {{4212, 4212}, {3, 3, 3, "Unit B Open"}},
    {{4213, 4213}, {3, 3, 3, "Unit C Open"}},
    {{4214, 4214}, {3, 3, 3, "Unit D Open"}},
    {{4215, 4215}, {3, 3, 3, "Unit E Open"}},
    {{4216, 4216}, {3, 3, 3, "Unit F Open"}},
    {{4217, 4217}, {3, 3, 3, "Unit G Open"}},
    {{4218, 4218}, {3, 3, 3, "Unit H Open"}},
    {{4219, 4220}, {3, 4, 2, "Unknown Error"}},
    {{4221, 4221}, {3, 4, 1, "Install Fuser"}},
    {{4222, 4222}, {3, 4, 1, "Install TransferBelt"}},
    {{4223, 4223}, {3, 4, 1, "Replace Fuser"}},
    {{4224, 4224}, {3, 4, 1, "Replace TransferBelt"}},
    {{4225, 4225}, {3, 3, 3, "Cover DM Open"}},
    {{4226, 4226}, {3, 3, 1, "Check Media Type"}},
    {{4227, 4227}, {3, 4, 1, "Copy System Error"}},
    {{4228, 4228}, {3, 3, 1, "Clean Sensor"}},
    {{4229, 4229}, {3, 3, 1, "Check Duplex P-Size"}},
    {{4230, 4230}, {3, 3, 1, "Replace Imaging Cart"}},
    {{4231, 4231}, {3, 4, 8, "Paper Cassette Jam"}},
    {{4232, 4232}, {3, 4, 1, "Invalid IPDS"}},
    {{4233, 4233}, {3, 4, 1, "Waste T Box Trouble"}},
    {{4234, 4234}, {3, 4, 8, "Jam"}},
    {{4235, 4238}, {3, 4, 1, "Unknown Error"}},
    {{4239, 4239}, {3, 4, 1, "Printer Open"}},
    {{4240, 4240}, {3, 4, 1, "Invalid N/W Module"}},
    {{4241, 4255}, {3, 3, 1, "NonGenuineToner"}},
    {{4256, 5999}, {3, 4, 2, "Unknown Error"}},
    {{6000, 6999}, {3, 5, 1, "Service Req"}},
    {{7000, 40000}, {3, 4, 2, "Unknown Error"}},
    {{40001, 40999}, {3, 3, 1, "Device Error"}},
    {{41000, 65535}, {3, 4, 2, "Unknown Error"}},
};

// Not every cover and jam of the alert table sets its bit.
constexpr TZRCodeRow<uint8_t> kErrorBits[] = {
    {{2001, 2001}, kLowToner},         {{2017, 2031}, kLowToner}, {kMaintenanceCodes, kServiceRequested},
    {{4001, 4001}, kNoToner},          {{4002, 4002}, kDoorOpen}, {{4008, 4009}, kJammed},
    {{4010, 4010}, kNoPaper},          {{4011, 4012}, kJammed},   {{4015, 4015}, kDoorOpen},
    {{4017, 4017}, kJammed},           {{4021, 4021}, kJammed},   {{4025, 4027}, kDoorOpen},
    {{4031, 4031}, kJammed},           {{4034, 4041}, kDoorOpen}, {{4065, 4079}, kNoToner},
    {{4081, 4082}, kJammed},           {{4212, 4213}, kDoorOpen}, {{4217, 4217}, kDoorOpen},
    {{6000, 6999}, kServiceRequested},
};

// The first row that fits counts.
constexpr TZRCodeRow<ZRMIBCondition> kConditions[] = {
    {{0, 999}, {ZRDeviceStatus::Down, ZRPrinterStatus::Other, 0}},
    {{1001, 1001}, {ZRDeviceStatus::Down, ZRPrinterStatus::Other, kOffline}},
    {{1013, 1013}, {ZRDeviceStatus::Down, ZRPrinterStatus::Other, kOffline}},
    {{1002, 1002}, {ZRDeviceStatus::Running, ZRPrinterStatus::Printing, 0}},
    {{1009, 1009}, {ZRDeviceStatus::Running, ZRPrinterStatus::Printing, 0}},
    {{1000, 1999}, {ZRDeviceStatus::Running, ZRPrinterStatus::Idle, 0}},
    {{2000, 2999}, {ZRDeviceStatus::Warning, ZRPrinterStatus::Idle, 0}},
};
// The fallback for codes that fit no row of kConditions. As those rows reach from 0 to 2999
// without a gap, that means exactly the codes from 3000 to 65535. So paper out, 4010, counts as
// down and offline before its own bit is added, and a new error code needs no row there.
constexpr ZRMIBCondition kErrorCondition = {ZRDeviceStatus::Down, ZRPrinterStatus::Other, kOffline};

} // namespace

// The result points into constant tables, so it stays valid for the whole run and the caller must
// not free it. The alert table has a row for each code from 2000 to 65535, but below 2000 it has
// only 1001, 1014 and 1019. Null therefore comes back just for lower codes such as 1000, whatever
// the format, and callers have to be ready for it.
const ZR_MIB_ALERT* FindAlert(uint16_t statusCode, uint8_t format)
{
    // This test has to come before the table lookup, as kAlerts has rows of its own for the same
    // codes. Code 2050 in format 0x51 gives "Maintenance Req", while in format 0x61 it falls
    // through to "Worn Photoconductor" with alert code 1111. Formats are compared by number, so
    // format 0 and unlisted ones below 0x61 count as older.
    if (format < kFirstDetailedFormat && kMaintenanceCodes.Contains(statusCode))
        return &kMaintenanceAlert;
    // The rows of kAlerts don't overlap, so their order doesn't decide the result here, unlike in
    // kConditions. Code 2020 lies in the row from 2017 to 2031 and gives "Toner Low" with alert
    // code 1104.
    return ZRFindByCode(kAlerts, statusCode);
}

// Works in two steps: a broad condition chosen by the range of the code, then the specific error
// bit on top. The lookup is separate from FindAlert, so the two can differ: 1014 raises an alert
// yet counts as running and idle, and 1013 counts as offline though no alert row has it.
ZRMIBCondition GetPageCondition(uint16_t statusCode)
{
    // Takes a copy, since the next line changes it and the table is constant. Row order matters in
    // this lookup: 1002 meets its own row, printing, before the wide row from 1000 to 1999 that
    // would call it idle.
    ZRMIBCondition condition = ZRValueByCode(kConditions, statusCode, kErrorCondition);
    // Or-ing keeps the offline bit that errors already carry. Code 4010 ends with kOffline and
    // kNoPaper, while 2001 starts from a warning without bits and ends with kLowToner alone. A
    // code without a row in kErrorBits adds 0, so 3000 stays at kOffline.
    condition.errorState |= ZRValueByCode(kErrorBits, statusCode, 0);
    return condition;
}

} // namespace zrcm
