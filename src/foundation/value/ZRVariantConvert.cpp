// The conversions of CZRVariant between its types, and the equality that rests on them.

#include "foundation/bytes/ZRByteOrder.h"
#include "foundation/error/ZROperation.h"
#include "foundation/net/ZRSocketAddress.h"
#include "foundation/text/ZRIconvWrapper.h"
#include "foundation/value/ZRVariant.h"
#include "foundation/value/ZRVariantNumbers.h"
#include "xml/ZRXmlDocument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zrcm {
namespace {

using Type = ZRVariantType;

// Turns a held value into another type on request, without changing it, and builds ConvertTo and
// Equals on those conversions. The getters named To... follow pointers and objects to the target,
// then choose by the type tag, and return the fallback where there is no conversion. The numeric
// ones all pass through ToNumber, which hands over to a helper for numbers, text or bytes.
// ConvertTo feeds the converted result to the matching setter, while Equals converts the other
// operand to this value's type before comparing.
constexpr size_t kIPv4Size = 4;

// The integer to which a floating number is truncated before it is cut to the width asked for.
template <class Integer>
using TruncatedAs = std::conditional_t<
    std::is_same_v<Integer, uint64_t>, uint64_t,
    std::conditional_t<std::is_signed_v<Integer> && sizeof(Integer) <= 4, int32_t, int64_t>>;

// Floating numbers are truncated toward zero, checked against TruncatedAs and only then cut to
// width. So 300.7 gives 44 as a uint8_t, and 3e9 fits a uint32_t by way of int64_t but gives the
// fallback as an int32_t.
template <class Number, class Source>
Number NumberFromNumber(Source source, Number fallback)
{
    if constexpr (std::is_integral_v<Number> && std::is_floating_point_v<Source>) {
        using Limits = std::numeric_limits<TruncatedAs<Number>>;
        const double whole = std::trunc(static_cast<double>(source));
        // The upper bound is a power of two, which a double holds exactly; the largest int64_t
        // would round up to 2^63 and let that through to an undefined cast. A NaN fails both
        // comparisons and gives the fallback.
        const bool fits =
            whole >= static_cast<double>(Limits::min()) && whole < std::ldexp(1.0, Limits::digits);
        return fits ? static_cast<Number>(static_cast<TruncatedAs<Number>>(whole)) : fallback;
    } else {
        return static_cast<Number>(source);
    }
}

template <class Number>
Number NumberFromText(const CZRString& text, Number fallback)
{
    // Only the 64-bit integers have a parser of their own width. Narrower ones are parsed as 32
    // bits and cut, so a parsed 300 becomes 44 as a uint8_t.
    if constexpr (std::is_floating_point_v<Number>)
        return static_cast<Number>(text.ToDouble(fallback));
    else if constexpr (std::is_same_v<Number, int64_t>)
        return text.ToInt64(fallback);
    else if constexpr (std::is_same_v<Number, uint64_t>)
        return text.ToUInt64(fallback);
    else if constexpr (std::is_signed_v<Number>)
        return static_cast<Number>(text.ToInt(fallback));
    else
        return static_cast<Number>(text.ToUInt(fallback));
}

// Too few bytes are the low ones of an integer, but no part of a floating number.
template <class Number>
Number NumberFromBytes(ZRBytesView bytes, Number fallback)
{
    // An empty value is below either minimum and gives the fallback.
    const size_t leastSize = std::is_integral_v<Number> ? 1 : sizeof(Number);
    if (bytes.size() < leastSize || bytes.size() > sizeof(Number))
        return fallback;
    // Zeros fill what the bytes leave open, without extending a sign. On a little-endian host 34
    // 12 reads as 0x1234 in a uint32_t, and a single FF is 255 as an int32_t but -1 as an int8_t.
    std::array<uint8_t, sizeof(Number)> field{};
    std::ranges::copy(bytes, field.begin());
    return CZRByteOrder::Read<Number>(CZRByteOrder::GetHostOrder(), field.data());
}

// std::to_string widens small integers to int, so a Char of 65 gives "65" and not a letter.
template <class Number>
CZRString TextFromNumber(Number number)
{
    if constexpr (std::is_floating_point_v<Number>)
        return ZRFixedText(number);
    else
        return std::to_string(number);
}

// The array is as wide as the number's type, so NumberFromBytes can read it back into the same
// type on the same host.
template <class Number>
CZRByteArray BytesFromNumber(Number number)
{
    std::array<uint8_t, sizeof number> bytes{};
    CZRByteOrder::Write(number, CZRByteOrder::GetHostOrder(), bytes.data());
    return CZRByteArray(bytes);
}

CZRString TextFromBytes(ZRBytesView bytes)
{
    CZRDateTime dateTime;
    return dateTime.FromBinary(bytes) ? dateTime.ToString() : CZRString(bytes);
}

CZRByteArray BytesFromText(const CZRString& text)
{
    // The date-time is tried first, so "13:10" becomes the two bytes 0D 0A and not its five
    // characters.
    CZRDateTime dateTime;
    return dateTime.Parse(text) ? dateTime.ToBinary() : CZRByteArray(text.Bytes());
}

CZRString DebugText(const CZRString& text)
{
    using enum ZREncoding;
    CZRString result;
    switch (text.GetEncoding()) {
    case Utf8: result += text; break;
    case Cp932:
    case Utf16:
    case Utf16BE:
    case Utf16LE:
        result += text.ConvertTo(Utf8);
        result += "[" + CZRIconvWrapper::GetCharsetName(text.GetEncoding()) + "]";
        break;
    default: break;
    }
    // Closes the bracket that ToDebugString opened and leaves a new one for it to close, which
    // gives "[ab][binary:6162]". An encoding without a case above shows only in these bytes.
    if (!text.IsEmpty())
        result += "][binary:" + ZRHexText(text.Bytes(), true);
    return result;
}

} // namespace

bool CZRVariant::IsNumeric() const
{
    if (IsIndirect())
        return WithTarget([](const CZRVariant& target) { return target.IsNumeric(); });
    if (m_type == Type::String)
        return GetString().IsNumeric();
    // Depends on the order of the enumeration: Binary through XmlDocument are not numeric, and the
    // rest are. Strings, pointers and objects have to be dealt with before this line.
    return m_type < Type::Binary || m_type > Type::XmlDocument;
}

bool CZRVariant::ToBool(bool fallback) const
{
    if (IsIndirect())
        return WithTarget([&](const CZRVariant& target) { return target.ToBool(fallback); });
    if (ZRIsNumberType(m_type))
        return ZRWithNumber(*this, [](auto number) { return number != 0; });
    switch (m_type) {
    case Type::Bool: return GetBool();
    case Type::String: return GetString().ToBool(fallback);
    default: return fallback;
    }
}

// Number is deduced from the fallback, so a getter's parameter type sets the width and must match
// its return type. Dates, addresses, documents and the empty value have no case and give the
// fallback.
template <class Number>
Number CZRVariant::ToNumber(Number fallback) const
{
    if (IsIndirect())
        return WithTarget([&](const CZRVariant& target) { return target.ToNumber(fallback); });
    if (ZRIsNumberType(m_type))
        return ZRWithNumber(*this, [&](auto number) { return NumberFromNumber(number, fallback); });
    switch (m_type) {
    case Type::Bool: return static_cast<Number>(GetBool());
    case Type::String: return NumberFromText(GetString(), fallback);
    case Type::Binary: return NumberFromBytes(GetBinary(), fallback);
    default: return fallback;
    }
}

int8_t CZRVariant::ToChar(int8_t fallback) const
{
    return ToNumber(fallback);
}

uint8_t CZRVariant::ToByte(uint8_t fallback) const
{
    return ToNumber(fallback);
}

int16_t CZRVariant::ToShort(int16_t fallback) const
{
    return ToNumber(fallback);
}

uint16_t CZRVariant::ToUShort(uint16_t fallback) const
{
    return ToNumber(fallback);
}

int32_t CZRVariant::ToInt(int32_t fallback) const
{
    return ToNumber(fallback);
}

uint32_t CZRVariant::ToUInt(uint32_t fallback) const
{
    return ToNumber(fallback);
}

int32_t CZRVariant::ToLong(int32_t fallback) const
{
    // Uses the same instance of ToNumber as ToInt; Int and Long differ only in the tag of a stored
    // value.
    return ToNumber(fallback);
}

uint32_t CZRVariant::ToULong(uint32_t fallback) const
{
    return ToNumber(fallback);
}

int64_t CZRVariant::ToInt64(int64_t fallback) const
{
    return ToNumber(fallback);
}

uint64_t CZRVariant::ToUInt64(uint64_t fallback) const
{
    // An Int of -1 wraps to 18446744073709551615, whereas a Double of -1.0 is out of range and
    // gives the fallback.
    return ToNumber(fallback);
}

float CZRVariant::ToFloat(float fallback) const
{
    return ToNumber(fallback);
}

double CZRVariant::ToDouble(double fallback) const
{
    return ToNumber(fallback);
}

CZRString CZRVariant::ToString(std::string_view fallback) const
{
    if (IsIndirect())
        return WithTarget([&](const CZRVariant& target) { return target.ToString(fallback); });
    if (ZRIsNumberType(m_type))
        return ZRWithNumber(*this, [](auto number) { return TextFromNumber(number); });
    switch (m_type) {
    case Type::Bool: return GetBool() ? "true" : "false";
    case Type::String: return GetString();
    // Only an array without bytes takes the fallback; other bytes become a date-time's text or are
    // taken as text themselves.
    case Type::Binary: return GetBinary().empty() ? CZRString(fallback) : TextFromBytes(GetBinary());
    case Type::DateTime: return GetDateTime().ToString();
    case Type::SocketAddress: return GetSocketAddress().GetHost();
    default: return fallback;
    }
}

CZRByteArray CZRVariant::ToBinary(ZRBytesView fallback) const
{
    if (IsIndirect())
        return WithTarget([&](const CZRVariant& target) { return target.ToBinary(fallback); });
    if (ZRIsNumberType(m_type))
        return ZRWithNumber(*this, [](auto number) { return BytesFromNumber(number); });
    switch (m_type) {
    case Type::Bool: return BytesFromNumber(static_cast<uint8_t>(GetBool()));
    case Type::String: return BytesFromText(GetString());
    case Type::Binary: return std::get<CZRByteArray>(m_value);
    case Type::DateTime: return GetDateTime().ToBinary();
    case Type::SocketAddress: return CZRByteArray(GetSocketAddress().GetAddressBytes());
    case Type::XmlDocument: return CZRByteArray(GetXmlDocument()->GetXml().Bytes());
    default: return CZRByteArray(fallback);
    }
}

CZRDateTime CZRVariant::ToDateTime() const
{
    if (m_type == Type::DateTime)
        return GetDateTime();
    // A pointer or object goes through its text too, and so loses the milliseconds.
    CZRDateTime dateTime;
    // Bytes are read directly, because the way through text would drop the milliseconds.
    if (m_type == Type::Binary)
        dateTime.FromBinary(GetBinary());
    else
        dateTime.Parse(ToString());
    return dateTime;
}

CZRSocketAddress CZRVariant::ToSocketAddress(std::string_view fallbackHost) const
{
    if (IsIndirect())
        return WithTarget([&](const CZRVariant& target) { return target.ToSocketAddress(fallbackHost); });
    if (m_type == Type::SocketAddress)
        return GetSocketAddress();

    CZRSocketAddress address;
    // Stays in place for numbers, dates and arrays that are not four bytes long; text or a
    // four-byte address replaces it.
    address.SetHost(fallbackHost);
    if (m_type == Type::String)
        address.SetHost(GetString().ConvertTo(ZREncoding::Utf8));
    else if (m_type == Type::Binary && GetBinary().size() == kIPv4Size)
        address.SetAddressBytes(GetBinary());
    return address;
}

void CZRVariant::ConvertTo(Type type, const CZRVariant& source)
{
    if (ZRIsNumberType(type)) {
        // The conversion is finished before Set touches this value, which is what lets the source
        // be this value: a String "42" can turn itself into an Int 42. The cases below work alike,
        // passing on results that no longer depend on the source.
        ZRWithNumberType(type, [&](auto access) { access.Set(*this, access.Convert(source)); });
        return;
    }
    switch (type) {
    case Type::Empty: SetEmpty(); break;
    case Type::Bool: SetBool(source.ToBool()); break;
    case Type::String: SetString(source.ToString()); break;
    case Type::Binary: SetBinary(source.ToBinary()); break;
    case Type::DateTime: SetDateTime(source.ToDateTime()); break;
    case Type::SocketAddress: SetSocketAddress(source.ToSocketAddress()); break;
    case Type::XmlDocument: ConvertToXmlDocument(source); break;
    // The type has to match exactly, and the null passed otherwise makes SetPointer empty this
    // value.
    case Type::Pointer: SetPointer(source.m_type == type ? source.GetPointer() : nullptr); break;
    case Type::Object: SetObject(source.m_type == type ? source.GetObject() : nullptr); break;
    default: break;
    }
}

void CZRVariant::ConvertToXmlDocument(const CZRVariant& source)
{
    // A document is copied directly, because ToString has no case for one and would give empty
    // text.
    if (source.m_type == Type::XmlDocument) {
        SetXmlDocument(*source.GetXmlDocument());
        return;
    }
    const CZRString text = source.ToString();
    CZRXmlDocument document;
    // A true result means that loading failed. The text is parsed into a separate document, so
    // this value is not touched before the outcome is known.
    if (ZRTry(kStdModule, [&] { document.LoadText(text); }))
        SetEmpty();
    else
        SetXmlDocument(document);
}

// Which side stands left matters: a Bool true equals an Int 5, which converts to true, but an Int
// 5 does not equal a Bool true, which converts to 1.
bool CZRVariant::Equals(const CZRVariant& other) const
{
    if (IsIndirect())
        return WithTarget([&](const CZRVariant& target) { return target.Equals(other); });
    if (ZRIsNumberType(m_type))
        return ZRWithNumberType(m_type,
                                [&](auto access) { return access.Get(*this) == access.Convert(other); });
    switch (m_type) {
    // IsEmpty looks at the other's own tag, so a pointer to an empty value is not equal here.
    case Type::Empty: return other.IsEmpty();
    case Type::Bool: return GetBool() == other.ToBool();
    case Type::String: return GetString() == other.ToString();
    // Text goes through ToBinary, so the bytes 0D 0A equal the text "13:10".
    case Type::Binary: return std::get<CZRByteArray>(m_value).Equals(other.ToBinary());
    case Type::DateTime: return GetDateTime().Equals(other.ToDateTime());
    case Type::SocketAddress: return GetSocketAddress().Compare(other.ToSocketAddress()) == 0;
    case Type::XmlDocument:
        return other.m_type == m_type && GetXmlDocument()->IsEqualNode(other.GetXmlDocument());
    default: return false;
    }
}

CZRString CZRVariant::ToDebugString() const
{
    return ZROperation(kStdModule, [&] {
        CZRString text = "[";
        switch (m_type) {
        case Type::Empty: text += "<Empty>"; break;
        case Type::String: text += DebugText(GetString()); break;
        // Written as hex and not through ToString, which would show the bytes 0D 0A as "13:10".
        case Type::Binary: text += "binary:" + ZRHexText(GetBinary(), true); break;
        default: text += ToString(); break;
        }
        text += m_modified ? "](is modify)" : "]";
        return text;
    });
}

} // namespace zrcm
