#include "xml/parser/PXP_EncodeTranslater.h"

#include "xml/parser/PXP_ShiftJisTable.h"

#include <algorithm>
#include <utility>

namespace zrcm {
namespace {

constexpr uint32_t kHighSurrogates = 0xD800;
constexpr uint32_t kLowSurrogates = 0xDC00;
constexpr uint32_t kSurrogateCount = 0x400;
constexpr uint32_t kFirstSupplementary = 0x10000;

// Half-width katakana take one byte in Shift_JIS and follow a prefix in EUC-JP.
constexpr uint32_t kFirstKatakana = 0xA1;
constexpr uint32_t kLastKatakana = 0xDF;
constexpr uint32_t kUnicodeKatakana = 0xFF61;
constexpr uint8_t kEucKatakanaPrefix = 0x8E;
// Starts a three-byte character of JIS X 0212, none of which is mapped.
constexpr uint8_t kEucSupplementaryPrefix = 0x8F;

constexpr bool InRange(uint32_t value, uint32_t first, uint32_t last)
{
    return value >= first && value <= last;
}

constexpr bool IsSurrogate(uint32_t unit, uint32_t half)
{
    return InRange(unit, half, half + kSurrogateCount - 1);
}

constexpr bool IsSjisLead(uint8_t byte)
{
    return InRange(byte, 0x81, 0x9F) || InRange(byte, 0xE0, 0xFC);
}

constexpr bool IsEucKanjiByte(uint32_t byte)
{
    return InRange(byte, 0xA1, 0xFE);
}

constexpr size_t EucCharacterSize(uint8_t firstByte)
{
    if (firstByte == kEucSupplementaryPrefix)
        return 3;
    return firstByte == kEucKatakanaPrefix || IsEucKanjiByte(firstByte) ? 2 : 1;
}

void AppendUtf8(char32_t codePoint, PXP_Buffer<char>& output)
{
    output.Append(PXP_EncodeUtf8(codePoint).View());
}

} // namespace

PXP_ShortText<4> PXP_EncodeUtf8(char32_t codePoint)
{
    constexpr uint8_t kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
    int following = 0;
    for (const char32_t limit : {0x80U, 0x800U, kFirstSupplementary})
        following += codePoint >= limit ? 1 : 0;

    PXP_ShortText<4> bytes;
    bytes.Append(static_cast<char>(kLeadBits[following] | codePoint >> (6 * following)));
    while (following-- > 0)
        bytes.Append(static_cast<char>(0x80 | (codePoint >> (6 * following) & 0x3F)));
    return bytes;
}

void PXP_EncodeTranslater::SetEncoding(PXP_Encoding encoding)
{
    *this = {};
    m_encoding = encoding;
}

void PXP_EncodeTranslater::Translate(std::span<const uint8_t> chunk, PXP_Buffer<char>& output)
{
    for (const uint8_t byte : chunk) {
        if (const auto unit = ToUtf16(byte))
            Utf16ToUtf8(*unit, output);
    }
}

void PXP_EncodeTranslater::Finish(PXP_Buffer<char>& output)
{
    const bool isUtf16 = m_encoding == PXP_ENCODING_UTF16LE || m_encoding == PXP_ENCODING_UTF16BE;
    if (isUtf16 ? m_highSurrogate != 0 : m_missingBytes != 0)
        AppendUtf8(kUnmapped, output);
    SetEncoding(m_encoding);
}

char16_t PXP_EncodeTranslater::SjisToUnicode(uint16_t code)
{
    if (code < 0x80)
        return code;
    if (InRange(code, kFirstKatakana, kLastKatakana))
        return static_cast<char16_t>(code - kFirstKatakana + kUnicodeKatakana);

    const uint32_t lead = code >> 8U;
    const uint32_t trail = code & 0xFFU;
    const auto rows = PXP_GetShiftJisRows();
    const auto row = std::ranges::lower_bound(rows, lead, {}, &PXP_ShiftJisRow::lead);
    if (row == rows.end() || row->lead != lead ||
        !InRange(trail, PXP_ShiftJisRow::kFirstTrail, PXP_ShiftJisRow::kLastTrail))
        return kUnmapped;
    return row->units[trail - PXP_ShiftJisRow::kFirstTrail];
}

uint16_t PXP_EncodeTranslater::EucJpToSjis(uint16_t code)
{
    const uint32_t high = code >> 8U;
    const uint32_t low = code & 0xFFU;
    if (code < 0x80)
        return code;
    if (high == kEucKatakanaPrefix && InRange(low, kFirstKatakana, kLastKatakana))
        return static_cast<uint16_t>(low);
    if (!IsEucKanjiByte(high) || !IsEucKanjiByte(low))
        return kUnmapped;

    // Shift_JIS folds two rows of JIS X 0208 into one lead byte, and its trail bytes step over 0x7F.
    const uint32_t row = high - 0x80;
    const uint32_t cell = low - 0x80;
    const uint32_t lead = (row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0);
    const uint32_t oddRowTrail = cell + (cell < 0x60 ? 0x1F : 0x20);
    return static_cast<uint16_t>(lead << 8 | (row % 2 == 1 ? oddRowTrail : cell + 0x7E));
}

std::optional<char16_t> PXP_EncodeTranslater::ToUtf16(uint8_t byte)
{
    switch (m_encoding) {
    case PXP_ENCODING_UTF16LE: return Utf16LEToUtf16(byte);
    case PXP_ENCODING_UTF16BE: return Utf16BEToUtf16(byte);
    case PXP_ENCODING_SHIFT_JIS: return SjisToUtf16(byte);
    case PXP_ENCODING_EUC_JP: return EucJpToUtf16(byte);
    default: return std::nullopt;
    }
}

std::optional<char16_t> PXP_EncodeTranslater::Utf16LEToUtf16(uint8_t byte)
{
    if (const auto code = Collect(byte, 2))
        return static_cast<char16_t>(*code << 8 | *code >> 8);
    return std::nullopt;
}

std::optional<char16_t> PXP_EncodeTranslater::Utf16BEToUtf16(uint8_t byte)
{
    if (const auto code = Collect(byte, 2))
        return static_cast<char16_t>(*code);
    return std::nullopt;
}

std::optional<char16_t> PXP_EncodeTranslater::SjisToUtf16(uint8_t byte)
{
    if (const auto code = Collect(byte, IsSjisLead(byte) ? 2 : 1))
        return SjisToUnicode(static_cast<uint16_t>(*code));
    return std::nullopt;
}

std::optional<char16_t> PXP_EncodeTranslater::EucJpToUtf16(uint8_t byte)
{
    if (const auto code = Collect(byte, EucCharacterSize(byte)))
        return *code > UINT16_MAX ? kUnmapped : SjisToUnicode(EucJpToSjis(static_cast<uint16_t>(*code)));
    return std::nullopt;
}

// Gives the bytes of a character, the first one highest, once they are all there. The size counts only when
// the byte starts a character.
std::optional<uint32_t> PXP_EncodeTranslater::Collect(uint8_t byte, size_t characterSize)
{
    if (m_missingBytes == 0)
        m_missingBytes = characterSize;
    m_code = m_code << 8 | byte;
    if (--m_missingBytes != 0)
        return std::nullopt;
    return std::exchange(m_code, 0);
}

void PXP_EncodeTranslater::Utf16ToUtf8(char16_t unit, PXP_Buffer<char>& output)
{
    const uint32_t high = std::exchange(m_highSurrogate, char16_t{});
    if (high != 0 && IsSurrogate(unit, kLowSurrogates)) {
        AppendUtf8(kFirstSupplementary + (high - kHighSurrogates) * kSurrogateCount + (unit - kLowSurrogates),
                   output);
        return;
    }
    if (high != 0)
        AppendUtf8(kUnmapped, output);
    if (IsSurrogate(unit, kHighSurrogates))
        m_highSurrogate = unit;
    else
        AppendUtf8(unit, output);
}

} // namespace zrcm
