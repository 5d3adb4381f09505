#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/text/ZREncoding.h"

#include <compare>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zrcm {

class IZRStream;
enum class ZRByteOrder : int32_t;

// A view of zero-terminated text; a null pointer reads as the empty text.
constexpr std::string_view ZRTextView(const char* pText)
{
    return pText ? std::string_view(pText) : std::string_view();
}

constexpr std::string_view ZRTextView(std::string_view text)
{
    return text;
}

// The library's text type: bytes tagged with their character set, UTF-8 unless stated. Only ConvertTo and
// the operations that say so convert; the rest work on the bytes as they are, and count in bytes.
// Assigning and copying end the content at its first zero character. A string takes no lock.
class CZRString
{
public:
    CZRString() = default;
    explicit CZRString(ZREncoding encoding);
    CZRString(const char* pText, ZREncoding encoding = ZREncoding::Utf8);
    CZRString(std::string_view text, ZREncoding encoding = ZREncoding::Utf8);
    CZRString(const std::string& text, ZREncoding encoding = ZREncoding::Utf8);
    explicit CZRString(char character, ZREncoding encoding = ZREncoding::Utf8);
    explicit CZRString(ZRBytesView bytes, ZREncoding encoding = ZREncoding::Utf8);

    CZRString(const CZRString& other);
    CZRString& operator=(const CZRString& other);
    CZRString(CZRString&&) noexcept = default;
    CZRString& operator=(CZRString&&) noexcept = default;
    ~CZRString() = default;

    operator std::string_view() const { return m_bytes; }
    std::string_view View() const { return m_bytes; }
    ZRBytesView Bytes() const { return ZRAsBytes(m_bytes); }
    // The content followed by a zero byte; never null.
    const char* GetBuffer() const { return m_bytes.c_str(); }
    // The content read as 16-bit units in the host's byte order.
    std::u16string GetBufferW() const;
    // The byte at `index`, or 0 outside the content.
    char GetAt(int32_t index) const;
    bool IsEmpty() const { return m_bytes.empty(); }
    int32_t GetByteLength() const { return static_cast<int32_t>(m_bytes.size()); }
    // The number of UTF-16 units that the text converts to.
    int32_t GetLength() const;

    ZREncoding GetEncoding() const { return m_encoding; }
    // Changes the tag only; the bytes stay.
    void SetEncoding(ZREncoding encoding) { m_encoding = encoding; }
    int32_t GetCharSize() const;
    // A failed conversion gives an empty string tagged None.
    CZRString ConvertTo(ZREncoding encoding, bool discardInvalid = true) const;
    CZRString ConvertTo(std::string_view charsetName, bool discardInvalid = true) const;

    // The encoding stays unless one is named or a CZRString is given. A trailing part of a character is
    // dropped, and the source may lie in this string.
    void Assign(std::string_view text);
    void Assign(const std::same_as<CZRString> auto& other) { *this = other; }
    void Assign(ZRBytesView bytes, ZREncoding encoding = ZREncoding::None);
    void Assign(ZRBytesView bytes, std::string_view charsetName);
    void AssignChar(char character);
    void AssignW(std::u16string_view text);

    // Text is appended up to its first zero character; bytes are appended whole, zeros included.
    void Append(std::string_view text);
    void Append(ZRBytesView bytes);
    void AppendChar(char character);
    void AppendW(std::u16string_view text);

    // Assignments from and to the system's ANSI code page ("ACP") and UTF-16 in the host's byte order.
    void AssignACP(std::string_view text);
    void AssignACPAsUTF8(std::string_view text);
    void AssignACPAsUTF16(std::string_view text);
    void AssignUTF8AsACP(std::string_view text);
    void AssignUTF8AsUTF16(std::string_view text);
    void AssignFromWideACP(std::u16string_view text);
    void AssignFromWideUTF8(std::u16string_view text);
    void AssignUTF16(std::u16string_view text);

    // Orders by unsigned bytes and ignores the encodings. The result is -1 or 1 at a differing byte or
    // against an empty text, and otherwise the difference in length; scripts see that number.
    int32_t Compare(std::string_view other) const;
    int32_t CompareW(std::u16string_view other) const;
    // As Compare, with ASCII letters folded to upper case.
    int32_t CompareNoCase(std::string_view other) const;
    int32_t CompareNoCaseW(std::u16string_view other) const;

    // A start outside the content gives an empty UTF-8 string; a count that is too long is cut.
    CZRString Mid(int32_t start, int32_t count) const;
    CZRString Mid(int32_t start) const;
    // As Mid, counting UTF-16 units.
    CZRString MidChars(int32_t start, int32_t count) const;
    CZRString MidChars(int32_t start) const;

    // The byte position of the first match at or after `start`, or -1. An empty needle is never found.
    int32_t Find(std::string_view needle, int32_t start = 0) const;
    int32_t Find(char character, int32_t start = 0) const;
    int32_t FindW(std::u16string_view needle, int32_t start = 0) const;
    int32_t FindW(char16_t unit, int32_t start = 0) const;
    // The byte position of the last match that ends at or before `end` (negative: anywhere), or -1.
    int32_t ReverseFind(std::string_view needle, int32_t end = -1) const;
    int32_t ReverseFind(char character, int32_t end = -1) const;
    int32_t ReverseFindW(std::u16string_view needle, int32_t end = -1) const;
    int32_t ReverseFindW(char16_t unit, int32_t end = -1) const;

    // Returns the number of matches replaced.
    int32_t Replace(std::string_view find, std::string_view replacement);
    // Remove blanks and ASCII control characters.
    void TrimLeft();
    void TrimRight();
    void Trim();
    // Copies tagged UTF-8, in which only ASCII letters change.
    CZRString ToLower() const;
    CZRString ToUpper() const;

    // Writes the content without a terminator and returns the stream's count.
    int32_t WriteTo(IZRStream& stream) const;

    // Makes room for `bytes` of content.
    void Reserve(int32_t bytes);
    // Remove the content and keep the buffer. To ask whether there is content, use IsEmpty.
    void Truncate() { m_bytes.clear(); }
    void Empty() { Truncate(); }
    void FreeBuffer();

    // A loose test: an optional sign, then any mix of digits, "." and ",". An emptied string passes; one
    // that never had a buffer does not.
    bool IsNumeric() const;
    // The leading decimal number, saturated to the type; `fallback` when the text is empty or not numeric.
    // The unsigned readers wrap a negative number.
    int32_t ToInt(int32_t fallback = 0) const;
    int32_t ToLong(int32_t fallback = 0) const { return ToInt(fallback); }
    uint32_t ToUInt(uint32_t fallback = 0) const;
    int64_t ToInt64(int64_t fallback = 0) const;
    uint64_t ToUInt64(uint64_t fallback = 0) const;
    double ToDouble(double fallback = 0.0) const;
    // Reads "true" and "false" in any case, and numbers.
    bool ToBool(bool fallback = false) const;

    // Zeroes `out`, decodes as much hex text (optionally after "0x") as fits, and returns the number of
    // bytes; 0 when it meets another character.
    int32_t HexToBinary(std::span<uint8_t> out) const;
    // As HexToBinary, with the bytes moved to the end of `field`.
    bool HexToBytes(std::span<uint8_t> field) const;
    std::optional<uint32_t> HexToUInt32() const;
    std::optional<uint8_t> HexToByte() const;

    // These replace the content and keep the encoding. SetHex of no bytes leaves UTF-8 and ASCII content.
    void SetHex(ZRBytesView bytes, bool upperCase);
    void SetHexByte(uint8_t value, bool upperCase);
    void SetHexUInt32(uint32_t value, ZRByteOrder byteOrder, bool upperCase);
    void FromInt(int32_t value);
    void FromUInt(uint32_t value);
    void FromInt64(int64_t value);
    void FromUInt64(uint64_t value);
    // Six decimals less the trailing zeros: "1.5", "2.0".
    void FromDouble(double value);
    void FromBool(bool value);

    CZRString& operator+=(std::string_view text)
    {
        Append(text);
        return *this;
    }

    CZRString& operator+=(std::same_as<char> auto character)
    {
        AppendChar(character);
        return *this;
    }

    friend CZRString operator+(CZRString left, std::string_view right)
    {
        left.Append(right);
        return left;
    }

    // Any kind of text may stand on either side, so std::map<CZRString, T, std::less<>> finds by view.
    template <std::convertible_to<std::string_view> Text>
    bool operator==(const Text& other) const
    {
        return View() == ZRTextView(other);
    }

    template <std::convertible_to<std::string_view> Text>
    std::strong_ordering operator<=>(const Text& other) const
    {
        return View() <=> ZRTextView(other);
    }

private:
    // True when digits, signs and blanks can be read and written as plain ASCII bytes.
    bool IsAsciiCompatible() const
    {
        return m_encoding == ZREncoding::Utf8 || m_encoding == ZREncoding::Ascii;
    }
    bool IsUtf16() const { return m_encoding >= ZREncoding::Utf16 && m_encoding <= ZREncoding::Utf16LE; }
    CZRString AsciiForm() const;
    void AssignAscii(std::string_view text);
    bool HasOneBytePerUnit() const;
    void TrimEnds(bool left, bool right);

    std::string m_bytes;
    ZREncoding m_encoding = ZREncoding::Utf8;
    bool m_hasBuffer = false;
};

// Change ASCII letters only, whatever the locale.
constexpr char ZRToUpper(char character)
{
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

constexpr char ZRToLower(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

// Equality with ASCII letters folded.
bool ZREqualsNoCase(std::string_view left, std::string_view right);

// The value of a hex digit in either case; nothing for another character.
std::optional<uint8_t> ZRHexDigitValue(char digit);

// Two hex digits for each byte, with `separator` between bytes.
CZRString ZRHexText(ZRBytesView bytes, bool upperCase, std::string_view separator = {});

// The value as printf's "%f" writes it in the C locale.
CZRString ZRFixedText(double value);

} // namespace zrcm

template <>
struct std::hash<zrcm::CZRString> : std::hash<std::string_view>
{};
