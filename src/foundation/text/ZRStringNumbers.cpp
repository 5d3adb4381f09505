// Numbers, truth values and hex text in a CZRString. None of it follows the host program's locale.

#include "foundation/bytes/ZRByteOrder.h"
#include "foundation/text/ZRString.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace zrcm {
namespace {

constexpr int kHexBase = 16;

struct SignedDigits
{
    bool negative;
    std::string_view digits;
};

SignedDigits SplitSign(std::string_view text)
{
    const bool negative = text.starts_with('-');
    return {negative, text.substr(negative || text.starts_with('+') ? 1 : 0)};
}

bool IsNumericText(std::string_view text)
{
    return SplitSign(text).digits.find_first_not_of("0123456789.,") == std::string_view::npos;
}

template <class Integer>
Integer ReadInteger(std::string_view text, Integer fallback)
{
    using Limits = std::numeric_limits<Integer>;
    using Unsigned = std::make_unsigned_t<Integer>;

    if (text.empty() || !IsNumericText(text))
        return fallback;
    const auto [negative, digits] = SplitSign(text);
    Unsigned magnitude = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range || magnitude > static_cast<Unsigned>(Limits::max()))
        return negative && Limits::is_signed ? Limits::min() : Limits::max();
    return static_cast<Integer>(negative ? 0 - magnitude : magnitude);
}

double ReadDouble(std::string_view text, double fallback)
{
    if (text.empty() || !IsNumericText(text))
        return fallback;
    const auto [negative, digits] = SplitSign(text);
    double magnitude = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    // Without an exponent, a number is too large when it has a whole part, and too small otherwise.
    if (result.ec == std::errc::result_out_of_range && digits[digits.find_first_not_of('0')] != '.')
        magnitude = std::numeric_limits<double>::infinity();
    return negative ? -magnitude : magnitude;
}

} // namespace

std::optional<uint8_t> ZRHexDigitValue(char digit)
{
    uint8_t value = 0;
    if (std::from_chars(&digit, &digit + 1, value, kHexBase).ec != std::errc())
        return std::nullopt;
    return value;
}

CZRString CZRString::AsciiForm() const
{
    if (!IsAsciiCompatible())
        return ConvertTo(ZREncoding::Ascii);
    // A copy would end at a zero byte, and so hide it from the numeric test.
    CZRString form;
    form.m_bytes = m_bytes;
    form.m_hasBuffer = m_hasBuffer;
    return form;
}

void CZRString::AssignAscii(std::string_view text)
{
    if (IsAsciiCompatible())
        Assign(text);
    else
        *this = CZRString(text).ConvertTo(m_encoding);
}

bool CZRString::IsNumeric() const
{
    const CZRString text = AsciiForm();
    return text.m_hasBuffer && IsNumericText(text);
}

int32_t CZRString::ToInt(int32_t fallback) const
{
    return ReadInteger(AsciiForm(), fallback);
}

uint32_t CZRString::ToUInt(uint32_t fallback) const
{
    return ReadInteger(AsciiForm(), fallback);
}

int64_t CZRString::ToInt64(int64_t fallback) const
{
    return ReadInteger(AsciiForm(), fallback);
}

uint64_t CZRString::ToUInt64(uint64_t fallback) const
{
    return ReadInteger(AsciiForm(), fallback);
}

double CZRString::ToDouble(double fallback) const
{
    return ReadDouble(AsciiForm(), fallback);
}

bool CZRString::ToBool(bool fallback) const
{
    const CZRString text = AsciiForm();
    if (ZREqualsNoCase(text, "true"))
        return true;
    if (ZREqualsNoCase(text, "false"))
        return false;
    return ReadInteger<int32_t>(text, fallback ? 1 : 0) != 0;
}

int32_t CZRString::HexToBinary(std::span<uint8_t> out) const
{
    std::ranges::fill(out, uint8_t{0});
    const CZRString text = AsciiForm();
    std::string_view digits = text;
    if (digits.starts_with("0x"))
        digits.remove_prefix(2);

    // An odd number of digits reads as if a "0" came first.
    size_t nibbles = digits.size() % 2;
    uint8_t pending = 0;
    for (const char digit : digits) {
        if (digit == '\0' || nibbles / 2 == out.size())
            break;
        const auto value = ZRHexDigitValue(digit);
        if (!value)
            return 0;
        pending = static_cast<uint8_t>(pending * kHexBase + *value);
        if (++nibbles % 2 == 0)
            out[nibbles / 2 - 1] = pending;
    }
    return static_cast<int32_t>(nibbles / 2);
}

bool CZRString::HexToBytes(std::span<uint8_t> field) const
{
    const int32_t count = HexToBinary(field);
    if (count == 0) {
        std::ranges::fill(field, uint8_t{0});
        return false;
    }
    std::ranges::rotate(field, field.begin() + count);
    return true;
}

std::optional<uint32_t> CZRString::HexToUInt32() const
{
    std::array<uint8_t, sizeof(uint32_t)> field{};
    if (!HexToBytes(field))
        return std::nullopt;
    return CZRByteOrder::ReadU32(ZRByteOrder::Big, field.data());
}

std::optional<uint8_t> CZRString::HexToByte() const
{
    uint8_t value = 0;
    if (HexToBinary({&value, 1}) == 0)
        return std::nullopt;
    return value;
}

void CZRString::SetHex(ZRBytesView bytes, bool upperCase)
{
    if (!bytes.empty() || !IsAsciiCompatible())
        AssignAscii(ZRHexText(bytes, upperCase));
}

void CZRString::SetHexByte(uint8_t value, bool upperCase)
{
    SetHex({&value, 1}, upperCase);
}

void CZRString::SetHexUInt32(uint32_t value, ZRByteOrder byteOrder, bool upperCase)
{
    std::array<uint8_t, sizeof value> bytes{};
    CZRByteOrder::WriteU32(value, byteOrder, bytes.data());
    SetHex(bytes, upperCase);
}

void CZRString::FromInt(int32_t value)
{
    FromInt64(value);
}

void CZRString::FromUInt(uint32_t value)
{
    FromUInt64(value);
}

void CZRString::FromInt64(int64_t value)
{
    AssignAscii(std::to_string(value));
}

void CZRString::FromUInt64(uint64_t value)
{
    AssignAscii(std::to_string(value));
}

void CZRString::FromDouble(double value)
{
    const CZRString fixed = ZRFixedText(value);
    std::string_view text = fixed;
    while (text.ends_with('0') && !text.ends_with(".0"))
        text.remove_suffix(1);
    AssignAscii(text);
}

void CZRString::FromBool(bool value)
{
    AssignAscii(value ? "true" : "false");
}

CZRString ZRHexText(ZRBytesView bytes, bool upperCase, std::string_view separator)
{
    const std::string_view digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    CZRString text;
    for (const uint8_t byte : bytes) {
        if (!text.IsEmpty())
            text += separator;
        text += digits[byte / kHexBase];
        text += digits[byte % kHexBase];
    }
    return text;
}

CZRString ZRFixedText(double value)
{
    constexpr int kDecimals = 6;
    // The sign, the whole part of the largest double, the point and the decimals.
    std::array<char, 1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + kDecimals> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, kDecimals);
    return std::string_view(buffer.data(), result.ptr);
}

} // namespace zrcm
