#include "api/request/direct/ZRDirectValue.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/bytes/ZRByteWriter.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <limits>

namespace zrcm {
namespace {

struct TypeName
{
    std::string_view name;
    ZRSnmpType type;
};

constexpr TypeName kTypeNames[] = {
    {"integer", ZRSnmpType::Integer},
    {"octetString", ZRSnmpType::OctetString},
    {"oid", ZRSnmpType::Oid},
    {"oidString", ZRSnmpType::Oid},
    {"ipAddress", ZRSnmpType::IpAddress},
    {"counter", ZRSnmpType::Counter32},
    {"counter64", ZRSnmpType::Counter64},
    {"gauge", ZRSnmpType::Gauge32},
    {"timeTicks", ZRSnmpType::TimeTicks},
};

constexpr size_t kHostOrderWidth = sizeof(uint64_t);
// BER puts a zero byte before an unsigned number whose top bit is set.
constexpr size_t kMaxWidth = sizeof(uint64_t) + 1;

ZRByteOrder OrderOf(size_t width)
{
    return width == kHostOrderWidth ? CZRByteOrder::GetHostOrder() : ZRByteOrder::Big;
}

// An INTEGER may also come as the int64 of a negative number, which is how it leaves in eight bytes.
bool Fits(uint64_t number, size_t width, ZRSnmpType type)
{
    constexpr uint64_t kLargest32 = std::numeric_limits<uint32_t>::max();
    constexpr auto kSmallestInteger = static_cast<uint64_t>(int64_t{std::numeric_limits<int32_t>::min()});
    switch (type) {
    case ZRSnmpType::Counter64: return true;
    case ZRSnmpType::Integer:
        return number <= kLargest32 || (width == kHostOrderWidth && number >= kSmallestInteger);
    default: return number <= kLargest32;
    }
}

// The length octets of the long form are 0x80 + n and then n octets of the length, which the field holds
// behind its first octet.
size_t ContentsLengthOf(size_t lengthField)
{
    constexpr size_t kLongForm = 0x80;
    if (lengthField < kLongForm)
        return lengthField;
    const auto octets = static_cast<size_t>(std::bit_width(lengthField) + CHAR_BIT - 1) / CHAR_BIT;
    return lengthField & ((size_t{1} << (CHAR_BIT * (octets - 1))) - 1);
}

} // namespace

ZRSnmpType GetSnmpTypeCode(std::string_view name)
{
    const TypeName* pEntry = std::ranges::find(kTypeNames, name, &TypeName::name);
    return pEntry != std::end(kTypeNames) ? pEntry->type : ZRSnmpType::Sequence;
}

bool IsNumberType(ZRSnmpType type)
{
    switch (type) {
    case ZRSnmpType::Integer:
    case ZRSnmpType::Counter32:
    case ZRSnmpType::Gauge32:
    case ZRSnmpType::TimeTicks:
    case ZRSnmpType::Counter64:
    case ZRSnmpType::UInteger32: return true;
    default: return false;
    }
}

ZRBytes ToNetworkOrderValue(const CZRVariant& value, ZRSnmpType type, size_t lengthField)
{
    const size_t width = ContentsLengthOf(lengthField);
    CZRByteWriter writer;
    if (!IsNumberType(type)) {
        writer.WriteBytes(value.ToBinary().Bytes());
        return writer.TakeBytes();
    }
    if (width > kMaxWidth)
        return {};
    writer.WriteU8(0);
    writer.Write(value.ToUInt64(), OrderOf(width));
    const ZRBytesView lowBytes = writer.GetBytes().last(width);
    return {lowBytes.begin(), lowBytes.end()};
}

CZRVariant ToHostOrderValue(ZRBytesView bytes, ZRSnmpType type)
{
    CZRVariant value;
    if (!IsNumberType(type)) {
        value.SetBinary(bytes);
        return value;
    }
    if (bytes.empty())
        return value;

    uint64_t number = 0;
    if (bytes.size() == kHostOrderWidth) {
        number = CZRByteReader(bytes).Read<uint64_t>(OrderOf(bytes.size()));
    } else {
        for (const uint8_t byte : bytes)
            number = number << CHAR_BIT | byte;
    }
    // A number that does not fit would go out cut to one that does.
    const bool tooWide = bytes.size() > kMaxWidth || (bytes.size() == kMaxWidth && bytes.front() != 0);
    if (tooWide || !Fits(number, bytes.size(), type))
        value.SetBinary(bytes);
    else
        value.SetUInt64(number);
    return value;
}

} // namespace zrcm
