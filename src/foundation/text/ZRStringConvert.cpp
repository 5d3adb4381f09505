// The operations of CZRString that convert between character sets.

#include "foundation/text/ZRIconvWrapper.h"
#include "foundation/text/ZRString.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr ZREncoding kHostUtf16 =
    CZRByteOrder::GetHostOrder() == ZRByteOrder::Little ? ZREncoding::Utf16LE : ZREncoding::Utf16BE;

constexpr int32_t kUtf16UnitSize = sizeof(char16_t);
constexpr uint8_t kDelete = 0x7F;

bool IsSpace(char character)
{
    const auto byte = static_cast<uint8_t>(character);
    return byte <= ' ' || byte == kDelete;
}

std::string_view Trimmed(std::string_view text, bool left, bool right)
{
    while (left && !text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (right && !text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

CZRString MidUnits(const CZRString& utf16, int32_t start, int32_t count)
{
    const int32_t units = utf16.GetByteLength() / kUtf16UnitSize;
    return utf16.Mid(std::clamp(start, -1, units) * kUtf16UnitSize,
                     std::clamp(count, 0, units) * kUtf16UnitSize);
}

CZRString ConvertWide(std::u16string_view text, ZREncoding to)
{
    CZRString utf16;
    utf16.AssignUTF16(text);
    return CZRIconvWrapper::ConvertLeniently(kHostUtf16, utf16.Bytes(), to);
}

} // namespace

CZRString CZRString::ConvertTo(ZREncoding encoding, bool discardInvalid) const
{
    return CZRIconvWrapper::Convert(m_encoding, Bytes(), encoding, discardInvalid);
}

CZRString CZRString::ConvertTo(std::string_view charsetName, bool discardInvalid) const
{
    return ConvertTo(CZRIconvWrapper::GetCharsetId(charsetName), discardInvalid);
}

// Plain ASCII, the usual case, is counted and cut without a converter.
bool CZRString::HasOneBytePerUnit() const
{
    return IsAsciiCompatible() &&
           std::ranges::all_of(Bytes(), [](uint8_t byte) { return byte != 0 && byte <= kDelete; });
}

int32_t CZRString::GetLength() const
{
    if (HasOneBytePerUnit())
        return GetByteLength();
    return (IsUtf16() ? GetByteLength() : ConvertTo(ZREncoding::Utf16).GetByteLength()) / kUtf16UnitSize;
}

CZRString CZRString::MidChars(int32_t start, int32_t count) const
{
    if (HasOneBytePerUnit())
        return {Mid(start, count).View(), m_encoding};
    if (IsUtf16())
        return MidUnits(*this, start, count);
    return MidUnits(ConvertTo(ZREncoding::Utf16), start, count).ConvertTo(m_encoding);
}

CZRString CZRString::MidChars(int32_t start) const
{
    return MidChars(start, GetByteLength());
}

void CZRString::TrimEnds(bool left, bool right)
{
    if (IsAsciiCompatible()) {
        Assign(Trimmed(m_bytes, left, right));
        return;
    }
    const CZRString utf8 = ConvertTo(ZREncoding::Utf8);
    Assign(CZRString(Trimmed(utf8, left, right)).ConvertTo(m_encoding).View());
}

void CZRString::TrimLeft()
{
    TrimEnds(true, false);
}

void CZRString::TrimRight()
{
    TrimEnds(false, true);
}

void CZRString::Trim()
{
    TrimEnds(true, true);
}

void CZRString::AssignACP(std::string_view text)
{
    Assign(ZRAsBytes(text), ZREncoding::System);
}

void CZRString::AssignACPAsUTF8(std::string_view text)
{
    *this = CZRIconvWrapper::ConvertLeniently(ZREncoding::System, ZRAsBytes(text), ZREncoding::Utf8);
}

void CZRString::AssignACPAsUTF16(std::string_view text)
{
    *this = CZRIconvWrapper::ConvertLeniently(ZREncoding::System, ZRAsBytes(text), kHostUtf16);
}

void CZRString::AssignUTF8AsACP(std::string_view text)
{
    *this = CZRIconvWrapper::ConvertLeniently(ZREncoding::Utf8, ZRAsBytes(text), ZREncoding::System);
}

void CZRString::AssignUTF8AsUTF16(std::string_view text)
{
    *this = CZRIconvWrapper::ConvertLeniently(ZREncoding::Utf8, ZRAsBytes(text), kHostUtf16);
}

void CZRString::AssignFromWideACP(std::u16string_view text)
{
    *this = ConvertWide(text, ZREncoding::System);
}

void CZRString::AssignFromWideUTF8(std::u16string_view text)
{
    *this = ConvertWide(text, ZREncoding::Utf8);
}

void CZRString::AssignUTF16(std::u16string_view text)
{
    m_encoding = kHostUtf16;
    AssignW(text);
}

} // namespace zrcm
