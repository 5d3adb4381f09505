// The operations of CZRString that work on the bytes as they are.

#include "foundation/text/ZRString.h"

#include "foundation/stream/ZRStream.h"
#include "foundation/text/ZRIconvWrapper.h"

#include <algorithm>
#include <cstring>

namespace zrcm {
namespace {

constexpr int32_t kNotFound = -1;

std::string_view WholeCharacters(std::string_view bytes, size_t charSize)
{
    return bytes.substr(0, bytes.size() - bytes.size() % charSize);
}

// The whole characters before the first that is all zero.
std::string_view Content(std::string_view bytes, size_t charSize)
{
    if (charSize == 1)
        return bytes.substr(0, bytes.find('\0'));
    const std::string_view terminator("\0\0\0\0", charSize);
    size_t end = 0;
    // Steps by whole characters, since zero bytes of two neighbours are no terminator: in 41 00 00
    // 01 with two-byte characters the zeros in the middle belong to different ones.
    while (end + charSize <= bytes.size() && bytes.substr(end, charSize) != terminator)
        end += charSize;
    return bytes.substr(0, end);
}

// The memory of 16-bit text, as far as it holds that many characters of the given size.
std::string_view WideBytes(std::u16string_view text, size_t charSize)
{
    text = text.substr(0, text.find(u'\0'));
    // Nothing is converted: the result views the caller's units in the machine's byte order. Three
    // units give 3 bytes for a character size of 1, and 6 for 2 or 4.
    return {reinterpret_cast<const char*>(text.data()), text.size() * std::min(charSize, sizeof(char16_t))};
}

// One character, in upper case if it is an ASCII letter of any width and byte order.
std::string FoldChar(std::string_view character)
{
    std::string folded(character);
    // True when exactly one byte is not zero. A letter then stands at the front or the back, so
    // both ends are folded: 61 00 becomes 41 00, and 00 61 becomes 00 41.
    if (std::ranges::count(folded, '\0') + 1 == std::ssize(folded)) {
        folded.front() = ZRToUpper(folded.front());
        folded.back() = ZRToUpper(folded.back());
    }
    return folded;
}

// Both sides must have the same length in whole characters, which CompareTexts sees to.
int CompareFolded(std::string_view left, std::string_view right, size_t charSize)
{
    for (size_t i = 0; i < left.size(); i += charSize) {
        const std::string_view leftChar = left.substr(i, charSize);
        const std::string_view rightChar = right.substr(i, charSize);
        if (leftChar == rightChar)
            continue;
        if (const int order = FoldChar(leftChar).compare(FoldChar(rightChar)); order != 0)
            return order;
    }
    return 0;
}

// An empty text sorts before any other. Otherwise the common length decides first, with -1 or 1;
// if that part is equal, the result is the difference in bytes, so "abc" against "a" gives 2.
// Callers can rely on the sign only.
int32_t CompareTexts(std::string_view left, std::string_view right, size_t charSize, bool foldCase)
{
    if (left.empty() || right.empty())
        return static_cast<int32_t>(right.empty()) - static_cast<int32_t>(left.empty());

    const std::string_view leftPart = WholeCharacters(left.substr(0, right.size()), charSize);
    const std::string_view rightPart = right.substr(0, leftPart.size());
    const int order = foldCase ? CompareFolded(leftPart, rightPart, charSize) : leftPart.compare(rightPart);
    if (order != 0)
        return order < 0 ? -1 : 1;
    return static_cast<int32_t>(std::ssize(left) - std::ssize(right));
}

int32_t ToPosition(size_t index)
{
    return index == std::string_view::npos ? kNotFound : static_cast<int32_t>(index);
}

CZRString ChangeCase(std::string_view text, char (*change)(char))
{
    CZRString changed;
    for (const char character : text)
        changed.AppendChar(change(character));
    return changed;
}

size_t CharSizeOf(const CZRString& text)
{
    return static_cast<size_t>(text.GetCharSize());
}

} // namespace

CZRString::CZRString(ZREncoding encoding) : m_encoding(encoding) {}

CZRString::CZRString(const char* pText, ZREncoding encoding) : CZRString(ZRTextView(pText), encoding) {}

CZRString::CZRString(std::string_view text, ZREncoding encoding) : m_encoding(encoding)
{
    // Assign asks for the character size, so m_encoding has to be set first.
    Assign(text);
}

CZRString::CZRString(const std::string& text, ZREncoding encoding)
    : CZRString(std::string_view(text), encoding)
{}

CZRString::CZRString(char character, ZREncoding encoding) : m_encoding(encoding)
{
    AssignChar(character);
}

CZRString::CZRString(ZRBytesView bytes, ZREncoding encoding) : CZRString(ZRAsText(bytes), encoding) {}

CZRString::CZRString(const CZRString& other) : CZRString(other.View(), other.m_encoding) {}

CZRString& CZRString::operator=(const CZRString& other)
{
    if (this != &other) {
        m_encoding = other.m_encoding;
        Assign(other.View());
    }
    return *this;
}

std::u16string CZRString::GetBufferW() const
{
    std::u16string units(m_bytes.size() / sizeof(char16_t), u'\0');
    // Copied rather than cast, because the bytes need not be aligned for 16-bit units; an odd last
    // byte is left out.
    std::memcpy(units.data(), m_bytes.data(), units.size() * sizeof(char16_t));
    return units;
}

char CZRString::GetAt(int32_t index) const
{
    return index >= 0 && index < GetByteLength() ? m_bytes[static_cast<size_t>(index)] : '\0';
}

int32_t CZRString::GetCharSize() const
{
    return IsAsciiCompatible() ? 1 : CZRIconvWrapper::GetCharSize(m_encoding);
}

void CZRString::Assign(std::string_view text)
{
    m_bytes.assign(Content(text, CharSizeOf(*this)));
    // The flag follows the argument, not what is kept: a text that starts with its terminator
    // still sets it, and an empty one leaves it as it was.
    m_hasBuffer |= !text.empty();
}

void CZRString::Assign(ZRBytesView bytes, ZREncoding encoding)
{
    if (encoding != ZREncoding::None)
        m_encoding = encoding;
    Assign(ZRAsText(bytes));
}

void CZRString::Assign(ZRBytesView bytes, std::string_view charsetName)
{
    // An unknown name gives None, which keeps the present encoding.
    Assign(bytes, CZRIconvWrapper::GetCharsetId(charsetName));
}

void CZRString::AssignChar(char character)
{
    Truncate();
    AppendChar(character);
}

void CZRString::AssignW(std::u16string_view text)
{
    Assign(WideBytes(text, CharSizeOf(*this)));
}

void CZRString::Append(std::string_view text)
{
    // Text ends at its terminator; the overload for bytes keeps zero characters and cuts only an
    // incomplete last one.
    Append(ZRAsBytes(Content(text, CharSizeOf(*this))));
}

void CZRString::Append(ZRBytesView bytes)
{
    m_bytes.append(WholeCharacters(ZRAsText(bytes), CharSizeOf(*this)));
    m_hasBuffer |= !bytes.empty();
}

void CZRString::AppendChar(char character)
{
    // A single byte is no character in a wide set, so it is ignored there, as is a zero byte.
    if (character != '\0' && GetCharSize() == 1) {
        m_bytes.push_back(character);
        m_hasBuffer = true;
    }
}

void CZRString::AppendW(std::u16string_view text)
{
    Append(ZRAsBytes(WideBytes(text, CharSizeOf(*this))));
}

int32_t CZRString::Compare(std::string_view other) const
{
    return CompareTexts(m_bytes, other, CharSizeOf(*this), false);
}

int32_t CZRString::CompareW(std::u16string_view other) const
{
    return Compare(Content(WideBytes(other, CharSizeOf(*this)), CharSizeOf(*this)));
}

int32_t CZRString::CompareNoCase(std::string_view other) const
{
    return CompareTexts(m_bytes, other, CharSizeOf(*this), true);
}

int32_t CZRString::CompareNoCaseW(std::u16string_view other) const
{
    return CompareNoCase(Content(WideBytes(other, CharSizeOf(*this)), CharSizeOf(*this)));
}

CZRString CZRString::Mid(int32_t start, int32_t count) const
{
    if (start < 0 || start >= GetByteLength())
        return {};
    // Start and count are in bytes. A negative count is taken as 0 and one past the end is cut: on
    // "abcdef", 2 and 10 give "cdef".
    return {View().substr(static_cast<size_t>(start), static_cast<size_t>(std::max(count, 0))), m_encoding};
}

CZRString CZRString::Mid(int32_t start) const
{
    return Mid(start, GetByteLength());
}

int32_t CZRString::Find(std::string_view needle, int32_t start) const
{
    // std::string_view would find an empty needle at once; here it is never found. The overloads
    // for a char rely on that, as Content turns a zero char into an empty needle.
    if (needle.empty() || start < 0)
        return kNotFound;
    return ToPosition(View().find(needle, static_cast<size_t>(start)));
}

int32_t CZRString::Find(char character, int32_t start) const
{
    return Find(Content({&character, 1}, 1), start);
}

int32_t CZRString::FindW(std::u16string_view needle, int32_t start) const
{
    return Find(WideBytes(needle, CharSizeOf(*this)), start);
}

int32_t CZRString::FindW(char16_t unit, int32_t start) const
{
    // Passes the size of the unit rather than that of the string's characters, so both its bytes
    // are sought.
    return Find(WideBytes({&unit, 1}, sizeof unit), start);
}

int32_t CZRString::ReverseFind(std::string_view needle, int32_t end) const
{
    if (needle.empty())
        return kNotFound;
    // A match must lie wholly before `end`: in "abcabc", "abc" is found at 0 for an end of 5 and
    // at 3 for -1.
    return ToPosition((end < 0 ? View() : View().substr(0, static_cast<size_t>(end))).rfind(needle));
}

int32_t CZRString::ReverseFind(char character, int32_t end) const
{
    return ReverseFind(Content({&character, 1}, 1), end);
}

int32_t CZRString::ReverseFindW(std::u16string_view needle, int32_t end) const
{
    return ReverseFind(WideBytes(needle, CharSizeOf(*this)), end);
}

int32_t CZRString::ReverseFindW(char16_t unit, int32_t end) const
{
    return ReverseFind(WideBytes({&unit, 1}, sizeof unit), end);
}

int32_t CZRString::Replace(std::string_view find, std::string_view replacement)
{
    if (find.empty())
        return 0;

    std::string replaced;
    std::string_view rest = m_bytes;
    int32_t count = 0;
    for (size_t match = rest.find(find); match != std::string_view::npos; match = rest.find(find)) {
        replaced.append(rest.substr(0, match)).append(replacement);
        // Goes on after the match, so inserted text is not searched again: "aa" to "a" turns "aaa"
        // into "aa" with a count of 1.
        rest.remove_prefix(match + find.size());
        ++count;
    }
    // `rest` still views m_bytes, so the new text is finished before Assign replaces them.
    if (count > 0)
        Assign(replaced.append(rest));
    return count;
}

CZRString CZRString::ToLower() const
{
    return ChangeCase(m_bytes, ZRToLower);
}

CZRString CZRString::ToUpper() const
{
    return ChangeCase(m_bytes, ZRToUpper);
}

int32_t CZRString::WriteTo(IZRStream& stream) const
{
    if (!IsEmpty())
        stream.Write(Bytes());
    return GetByteLength();
}

void CZRString::Reserve(int32_t bytes)
{
    m_bytes.reserve(static_cast<size_t>(std::max(bytes, 0)));
    m_hasBuffer = true;
}

void CZRString::FreeBuffer()
{
    // clear() may keep the memory; the swap hands it to a temporary that frees it.
    std::string().swap(m_bytes);
    m_hasBuffer = false;
}

bool ZREqualsNoCase(std::string_view left, std::string_view right)
{
    // Texts of different lengths are unequal before any byte is compared.
    return std::ranges::equal(left, right, {}, ZRToUpper, ZRToUpper);
}

} // namespace zrcm
