/*
 * Turns the records of the emulated MIB into rows of named columns, with one GetColumns overload
 * per record type. Each row pairs column names with typed values, built by small makers for
 * integers, counters, octet strings and object identifiers. Many columns get fixed values, such as
 * unknown, not present or an empty string, so a row has the same columns whatever the record
 * holds. The functions keep no state.
 */
#include "mibproxy/writer/ZRMIBColumns.h"

namespace zrcm {
namespace {

// This is hrStorageRam, the type for main memory in the Host Resources MIB.
constexpr std::string_view kStorageRamOid = "1.3.6.1.2.1.25.2.1.2";

// Enumeration values of the Printer MIB.
constexpr int32_t kOtherKind = 1;
constexpr int32_t kStatusUnknown = 5;
// Has the same number as kStatusUnknown but belongs to another enumeration, so the two constants
// can't stand in for each other.
constexpr int32_t kNotPresent = 5;
constexpr int32_t kFixedBin = 4;
constexpr int32_t kFirstToLast = 3;
constexpr int32_t kLastToFirst = 4;
constexpr int32_t kFaceUp = 3;
constexpr int32_t kFaceDown = 4;
constexpr int32_t kProcessColorant = 3;
constexpr int32_t kConsumed = 3;
constexpr int32_t kFilled = 4;
constexpr int32_t kYes = 3;
constexpr int32_t kNo = 4;

// Colorant and supply rows refer to their marker by this index.
constexpr int32_t kOnlyMarker = 1;

// Counters have a type of their own, apart from integers, and take the full unsigned 32-bit range.
ZR_MIB_VALUE Counter(uint32_t count)
{
    return {.type = ZR_MIB_VALUE::Type::Counter, .hasValue = true, .number = count};
}

// The value for face-down comes first, then the one for face-up; swapped arguments would still
// compile. For a face-down bin the output row gets 3, first to last, as its stacking order and 4
// as its delivery orientation.
ZR_MIB_VALUE ByFace(ZROutputFace face, int32_t whenDown, int32_t whenUp)
{
    // A bin with no stated side reports 0, which is none of the values that the output row passes
    // in.
    if (face == ZROutputFace::Unstated)
        return ZRMIBInteger(0);
    return ZRMIBInteger(face == ZROutputFace::Down ? whenDown : whenUp);
}

} // namespace

// Tells a missing text from an empty one: nullopt gives hasValue false, while "" gives a value of
// length zero, as in the serial number columns.
ZR_MIB_VALUE ZRMIBOctets(std::optional<std::string_view> text)
{
    // The characters are copied into a string, so the value can outlive the view it was made from.
    return {.type = ZR_MIB_VALUE::Type::OctetString,
            .hasValue = text.has_value(),
            .text = std::string(text.value_or(""))};
}

// Keeps the identifier in its dotted form, as text. Unlike ZRMIBOctets it takes no optional, so
// the value always counts as present.
ZR_MIB_VALUE ZRMIBObjectIdentifier(std::string_view dottedText)
{
    return {.type = ZR_MIB_VALUE::Type::ObjectIdentifier, .hasValue = true, .text = std::string(dottedText)};
}

ZRMIBRow GetColumns(const ZRMIBStorage& storage)
{
    // The unit is one byte, so the size is the plain byte count. Used is the same number as Size,
    // which reports the memory as fully taken.
    return {
        {"Type", ZRMIBObjectIdentifier(kStorageRamOid)},
        {"Desc", ZRMIBOctets("Printer RAM")},
        {"Unit", ZRMIBInteger(1)},
        {"Size", ZRMIBInteger(storage.bytes)},
        {"Used", ZRMIBInteger(storage.bytes)},
        {"AllocationFailures", Counter(0)},
    };
}

ZRMIBRow GetColumns(const ZRMIBDevice& device)
{
    return {
        {"Descr", ZRMIBOctets(device.description)},
        {"ID", ZRMIBObjectIdentifier(device.productId)},
        {"Status", ZRMIBInteger(device.status)},
    };
}

// The media name is an argument of its own and not read from the input, so the caller has to
// settle it first. The four media dimensions are reported as unknown, even though the row states a
// unit for them.
ZRMIBRow GetColumns(const ZRMIBInput& input, std::string_view mediaName)
{
    return {
        {"Type", ZRMIBInteger(input.type)},
        {"DimUnit", ZRMIBInteger(input.dimensionUnit)},
        {"MediaDimFeedDirDeclared", ZRMIBInteger(kMIBUnknown)},
        {"MediaDimXFeedDirDeclared", ZRMIBInteger(kMIBUnknown)},
        {"MediaDimFeedDirChosen", ZRMIBInteger(kMIBUnknown)},
        {"MediaDimXFeedDirChosen", ZRMIBInteger(kMIBUnknown)},
        {"CapacityUnit", ZRMIBInteger(input.capacityUnit)},
        {"MaxCapacity", ZRMIBInteger(input.capacity)},
        {"CurrentLevel", ZRMIBInteger(input.level)},
        {"Status", ZRMIBInteger(kStatusUnknown)},
        {"MediaName", ZRMIBOctets(mediaName)},
        {"Name", ZRMIBOctets(input.name)},
        {"VenderName", ZRMIBOctets("")}, // spelled as definitions know it
        {"Model", ZRMIBOctets("")},
        {"Version", ZRMIBOctets("")},
        {"SerialNumber", ZRMIBOctets("")},
        {"Description", ZRMIBOctets("")},
        {"Security", ZRMIBInteger(kNotPresent)},
    };
}

ZRMIBRow GetColumns(const ZRMIBOutput& output)
{
    // Remaining capacity and status are fixed as unknown, even where the record gives a maximum
    // capacity. Both columns that depend on the side of the paper come from the one face field, so
    // they can't contradict each other.
    return {
        {"Type", ZRMIBInteger(kFixedBin)},
        {"CapacityUnit", ZRMIBInteger(output.capacityUnit)},
        {"MaxCapacity", ZRMIBInteger(output.capacity)},
        {"RemainingCapacity", ZRMIBInteger(kMIBUnknown)},
        {"Status", ZRMIBInteger(kStatusUnknown)},
        {"Name", ZRMIBOctets(output.name)},
        {"VendorName", ZRMIBOctets("")},
        {"Model", ZRMIBOctets("")},
        {"Version", ZRMIBOctets("")},
        {"SerialNumber", ZRMIBOctets("")},
        {"Description", ZRMIBOctets("")},
        {"Security", ZRMIBInteger(kNotPresent)},
        {"StackingOrder", ByFace(output.face, kFirstToLast, kLastToFirst)},
        {"PageDeliveryOrientation", ByFace(output.face, kFaceDown, kFaceUp)},
        {"Bursting", ZRMIBInteger(kNotPresent)},
        {"Decollating", ZRMIBInteger(kNotPresent)},
        {"PageCollated", ZRMIBInteger(kNotPresent)},
        {"OffsetStacking", ZRMIBInteger(kNotPresent)},
    };
}

// Severity, training level, code and text vary with the alert, while group, index and location are
// fixed. So only the code and the text tell which part is meant: status 4010 gives severity 3,
// training level 3, code 808 and "Paper Out".
ZRMIBRow GetColumns(const ZR_MIB_ALERT& alert)
{
    return {
        {"SeverityLevel", ZRMIBInteger(alert.severity)},
        {"TrainingLevel", ZRMIBInteger(alert.trainingLevel)},
        {"Group", ZRMIBInteger(kOtherKind)},
        {"GroupIndex", ZRMIBInteger(kMIBOther)},
        {"Location", ZRMIBInteger(kMIBUnknown)},
        {"Code", ZRMIBInteger(alert.code)},
        {"Desc", ZRMIBOctets(alert.text)},
    };
}

ZRMIBRow GetColumns(const ZRMIBMarker& marker)
{
    // One addressability value serves for both directions, so a marker whose resolution differs
    // between feed and cross-feed can't be expressed by this record. The power-on count is fixed
    // at 0 and doesn't follow the life count.
    return {
        {"MarkTech", ZRMIBInteger(marker.technology)},
        {"CounterUnit", ZRMIBInteger(marker.counterUnit)},
        {"LifeCount", Counter(marker.lifeCount)},
        {"PowerOnCount", Counter(0)},
        {"ProcessColorants", ZRMIBInteger(marker.processColorants)},
        {"SpotColorants", ZRMIBInteger(0)},
        {"AddressabilityUnit", ZRMIBInteger(marker.addressabilityUnit)},
        {"AddressabilityFeedDir", ZRMIBInteger(marker.addressability)},
        {"AddressabilityXFeedDir", ZRMIBInteger(marker.addressability)},
        {"NorthMargin", ZRMIBInteger(kMIBUnknown)},
        {"SouthMargin", ZRMIBInteger(kMIBUnknown)},
        {"WestMargin", ZRMIBInteger(kMIBUnknown)},
        {"EastMargin", ZRMIBInteger(kMIBUnknown)},
        {"Status", ZRMIBInteger(kStatusUnknown)},
    };
}

ZRMIBRow GetColumns(const ZRMIBColorant& colorant)
{
    return {
        {"MarkerIndex", ZRMIBInteger(kOnlyMarker)},
        {"Role", ZRMIBInteger(kProcessColorant)},
        {"Value", ZRMIBOctets(colorant.name)},
        {"Tonality", ZRMIBInteger(colorant.tonality)},
    };
}

// The path supplies only its speed unit, type and description. The speed itself is fixed at
// kMIBOther, so the unit says nothing about a measured value.
ZRMIBRow GetColumns(const ZRMIBMediaPath& path)
{
    return {
        {"MaxSpeedPrintUnit", ZRMIBInteger(path.speedUnit)},
        {"MediaSizeUnit", ZRMIBInteger(ZRMIBUnit::Micrometers)},
        {"MaxSpeed", ZRMIBInteger(kMIBOther)},
        {"MaxMediaFeedDir", ZRMIBInteger(kMIBUnknown)},
        {"MaxMediaXFeedDir", ZRMIBInteger(kMIBUnknown)},
        {"MinMediaFeedDir", ZRMIBInteger(kMIBUnknown)},
        {"MinMediaXFeedDir", ZRMIBInteger(kMIBUnknown)},
        {"Type", ZRMIBInteger(path.type)},
        {"Description", ZRMIBOctets(path.description)},
        {"Status", ZRMIBInteger(kStatusUnknown)},
    };
}

ZRMIBRow GetColumns(const ZRMIBInterpreter& interpreter)
{
    const ZRMIBLanguage& language = interpreter.language;
    // TwoWay is an enumeration with 3 for yes and 4 for no, so the bool has to be mapped and can't
    // be cast. Level and version come from the interpreter, the other variable columns from its
    // language record.
    return {
        {"LangFamily", ZRMIBInteger(language.family)},
        {"LangLevel", ZRMIBOctets(interpreter.level)},
        {"LangVersion", ZRMIBOctets("")},
        {"Description", ZRMIBOctets(language.description)},
        {"Version", ZRMIBOctets(interpreter.version)},
        {"DefaultOrientation", ZRMIBInteger(kOtherKind)},
        {"FeedAddressability", ZRMIBInteger(language.feedAddressability)},
        {"XFeedAddressability", ZRMIBInteger(language.crossFeedAddressability)},
        {"DefaultCharSetIn", ZRMIBInteger(language.charSetIn)},
        {"DefaultCharSetOut", ZRMIBInteger(language.charSetOut)},
        {"TwoWay", ZRMIBInteger(language.twoWay ? kYes : kNo)},
    };
}

ZRMIBRow GetColumns(const ZRMIBSupply& supply)
{
    // Waste toner goes into a container that fills up, so it gets the class for filled
    // receptacles; other types, the photoconductor among them, count as consumed. A new supply
    // type that fills up would need to join this test.
    return {
        {"SuppliesMarkerIndex", ZRMIBInteger(kOnlyMarker)},
        {"SuppliesColorantIndex", ZRMIBInteger(supply.colorant)},
        {"SuppliesClass", ZRMIBInteger(supply.type == ZRSupplyType::WasteToner ? kFilled : kConsumed)},
        {"SuppliesType", ZRMIBInteger(supply.type)},
        {"SuppliesDescription", ZRMIBOctets(supply.description)},
        // Levels are percentages, whatever this says.
        {"SuppliesSupplyUnit", ZRMIBInteger(ZRMIBUnit::Micrometers)},
        {"SuppliesMaxCapacity", ZRMIBInteger(supply.capacity)},
        {"SuppliesLevel", ZRMIBInteger(supply.level)},
    };
}

} // namespace zrcm
