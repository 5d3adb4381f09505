// What the emulators say about a printer: one struct for a row of each table of the Host Resources MIB
// (RFC 2790) and the Printer MIB (RFC 3805). Columns that are the same for every printer are not here but
// in writer/ZRMIBColumns.cpp. An unset optional is a column without a value.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zrcm {

// Special values of sizes, capacities and levels.
inline constexpr int32_t kMIBOther = -1;
inline constexpr int32_t kMIBUnknown = -2;

enum class ZRDeviceStatus : int32_t { Unknown = 1, Running = 2, Warning = 3, Down = 5 };

enum class ZRPrinterStatus : int32_t { Other = 1, Unknown = 2, Idle = 3, Printing = 4 };

// The bits of hrPrinterDetectedErrorState.
enum ZRErrorStateBit : uint8_t {
    kServiceRequested = 0x01,
    kOffline = 0x02,
    kJammed = 0x04,
    kDoorOpen = 0x08,
    kNoToner = 0x10,
    kLowToner = 0x20,
    kNoPaper = 0x40,
    kLowPaper = 0x80,
};

// The defaults describe a printer of which nothing is known.
struct ZRMIBCondition
{
    ZRDeviceStatus deviceStatus = ZRDeviceStatus::Unknown;
    ZRPrinterStatus printerStatus = ZRPrinterStatus::Unknown;
    uint8_t errorState = kOffline;
};

struct ZRMIBDevice
{
    std::string description;
    std::string productId; // a dotted object identifier
    ZRDeviceStatus status;
};

struct ZRMIBStorage
{
    int32_t bytes;
};

enum class ZRInputType : int32_t {
    Unknown = 2,
    RemovableTray = 3,
    FixedTray = 4,
    Manual = 5,
    Roll = 6,
    FanFold = 7,
};

enum class ZRMIBUnit : int32_t {
    TenThousandthsOfInches = 3,
    Micrometers = 4,
    Lines = 6,
    Impressions = 7,
    Sheets = 8,
    Meters = 17,
};

struct ZRMIBInput
{
    std::string name;
    ZRInputType type;
    ZRMIBUnit dimensionUnit;
    ZRMIBUnit capacityUnit;
    int32_t capacity;
    int32_t level;
};

// The printer's own codes for the paper in an input.
struct ZRMIBMediaCodes
{
    uint8_t size;
    uint8_t type;
};

// Which way up an output stacks its sheets, and so in which order.
enum class ZROutputFace { Unstated, Down, Up };

struct ZRMIBOutput
{
    std::string_view name;
    ZROutputFace face;
    int32_t capacity = kMIBUnknown;
    ZRMIBUnit capacityUnit = ZRMIBUnit::Sheets;
};

// An alert as the tables hold it; the numbers are those of the Printer MIB.
struct ZR_MIB_ALERT
{
    static constexpr uint8_t kCritical = 3;

    uint8_t severity;
    uint8_t trainingLevel;
    uint16_t code;
    std::string_view text;
};

// Values of prtMarkerMarkTech. A printer may also report any other.
enum ZRMarkTech : int32_t { kLaser = 4, kImpact9Pin = 6, kImpact24Pin = 7, kImpactOther = 11, kInkjet = 12 };

struct ZRMIBMarker
{
    int32_t technology;
    ZRMIBUnit counterUnit;
    uint32_t lifeCount;
    int32_t processColorants;
    ZRMIBUnit addressabilityUnit;
    int32_t addressability;
};

// Also the number by which a supply refers to its colorant.
enum class ZRColorant : int32_t { None, Black, Cyan, Magenta, Yellow };

struct ZRMIBColorant
{
    std::optional<std::string_view> name;
    std::optional<int32_t> tonality;
};

enum class ZRSupplyType : int32_t { Toner = 3, WasteToner = 4, InkCartridge = 6, Opc = 9, FuserOil = 11 };

struct ZRMIBSupply
{
    ZRSupplyType type;
    std::optional<ZRColorant> colorant;
    std::optional<std::string> description;
    std::optional<int32_t> level;
    int32_t capacity = 100;
};

// One ink of an inkjet. This table is in no standard MIB.
struct ZRMIBMarkerColor
{
    int32_t suppliesIndex = 0;
    std::optional<ZRColorant> colorant;
    std::optional<std::string> name;
    std::optional<int32_t> rgb;
};

enum class ZRMediaPathType : int32_t { LongEdgeDuplex = 3, ShortEdgeDuplex = 4, Simplex = 5 };

struct ZRMIBMediaPath
{
    ZRMediaPathType type;
    std::string_view description;
    ZRMIBUnit speedUnit; // per hour
};

// A printer language as the table holds it; the numbers are those of the Printer MIB.
struct ZRMIBLanguage
{
    std::string_view token; // how a device ID names it
    int32_t family;
    std::string_view description;
    int32_t feedAddressability;
    int32_t crossFeedAddressability;
    int32_t charSetIn;
    int32_t charSetOut;
    bool twoWay;
};

struct ZRMIBInterpreter
{
    ZRMIBLanguage language;
    std::string level;
    std::string version;
};

} // namespace zrcm
