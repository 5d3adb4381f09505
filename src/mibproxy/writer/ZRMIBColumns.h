// The columns under which each kind of row appears in a property tree.

#pragma once

#include "mibproxy/ZRMIBRows.h"

#include <vector>

namespace zrcm {

// The value of one column in one row. Without a value it still has its column's type.
struct ZR_MIB_VALUE
{
    enum class Type { Integer, OctetString, ObjectIdentifier, Counter };

    Type type = Type::Integer;
    bool hasValue = false;
    int64_t number = 0;
    std::string text;
};

struct ZRMIBCell
{
    std::string_view column;
    ZR_MIB_VALUE value;
};

// All rows of one kind have the same columns in the same order.
using ZRMIBRow = std::vector<ZRMIBCell>;

ZR_MIB_VALUE ZRMIBOctets(std::optional<std::string_view> text);
ZR_MIB_VALUE ZRMIBObjectIdentifier(std::string_view dottedText);

// Takes numbers and enumerations.
template <class Number>
ZR_MIB_VALUE ZRMIBInteger(Number number)
{
    return {.hasValue = true, .number = static_cast<int32_t>(number)};
}

template <class Number>
ZR_MIB_VALUE ZRMIBInteger(std::optional<Number> number)
{
    return number ? ZRMIBInteger(*number) : ZR_MIB_VALUE();
}

ZRMIBRow GetColumns(const ZRMIBStorage& storage);
ZRMIBRow GetColumns(const ZRMIBDevice& device);
ZRMIBRow GetColumns(const ZRMIBInput& input, std::string_view mediaName);
ZRMIBRow GetColumns(const ZRMIBOutput& output);
ZRMIBRow GetColumns(const ZR_MIB_ALERT& alert);
ZRMIBRow GetColumns(const ZRMIBMarker& marker);
ZRMIBRow GetColumns(const ZRMIBColorant& colorant);
ZRMIBRow GetColumns(const ZRMIBMediaPath& path);
ZRMIBRow GetColumns(const ZRMIBInterpreter& interpreter);
ZRMIBRow GetColumns(const ZRMIBSupply& supply);

} // namespace zrcm
