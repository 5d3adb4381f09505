// Every conversion passes through UTF-16: decode the source into it, then encode the target from it.

#include "platform/Charset.h"

#include "platform/win32/Wide.h"

#include <windows.h>

#include <algorithm>

namespace zrcm::platform {
namespace {

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr unsigned kSurrogateBits = 10;
constexpr size_t kLongestSequence = 4;

// A Unicode form with 16- or 32-bit units, which the Win32 calls do not convert.
struct WideForm
{
    uint32_t codePage;
    size_t unitSize;
    bool bigEndian;
    bool hasSurrogatePairs;
};

constexpr WideForm kWideForms[] = {
    {kCodePageUtf16LE, 2, false, true},  {kCodePageUtf16BE, 2, true, true},
    {kCodePageUcs2LE, 2, false, false},  {kCodePageUcs2BE, 2, true, false},
    {kCodePageUtf32LE, 4, false, false}, {kCodePageUtf32BE, 4, true, false},
};

const WideForm* FindWideForm(uint32_t codePage)
{
    const auto* pForm = std::ranges::find(kWideForms, codePage, &WideForm::codePage);
    return pForm == std::end(kWideForms) ? nullptr : pForm;
}

bool IsSurrogate(char32_t unit)
{
    return unit >= kFirstHighSurrogate && unit <= kLastSurrogate;
}

bool IsSurrogatePair(char32_t first, char32_t second)
{
    return IsSurrogate(first) && first < kFirstLowSurrogate && IsSurrogate(second) &&
           second >= kFirstLowSurrogate;
}

// Removes the first character from a text that is not empty, and returns its one or two units.
std::wstring_view TakeCharacter(std::wstring_view& text)
{
    const auto character = text.substr(0, text.size() > 1 && IsSurrogatePair(text[0], text[1]) ? 2 : 1);
    text.remove_prefix(character.size());
    return character;
}

char32_t ReadUnit(const WideForm& form, std::string_view bytes)
{
    char32_t unit = 0;
    for (size_t i = 0; i < form.unitSize; ++i)
        unit = unit << 8 | static_cast<uint8_t>(bytes[form.bigEndian ? i : form.unitSize - 1 - i]);
    return unit;
}

void WriteUnit(const WideForm& form, char32_t unit, std::string& bytes)
{
    for (size_t i = 0; i < form.unitSize; ++i)
        bytes += static_cast<char>(unit >> 8 * (form.bigEndian ? form.unitSize - 1 - i : i));
}

std::optional<std::wstring> DecodeWideForm(const WideForm& form, std::string_view input, BadSequence onBad)
{
    std::wstring text;
    for (; input.size() >= form.unitSize; input.remove_prefix(form.unitSize)) {
        const char32_t unit = ReadUnit(form, input);
        if (unit > kLastCodePoint || (IsSurrogate(unit) && !form.hasSurrogatePairs)) {
            if (onBad == BadSequence::Fail)
                return std::nullopt;
        } else if (unit >= kFirstSupplementary) {
            text +=
                static_cast<wchar_t>(kFirstHighSurrogate + ((unit - kFirstSupplementary) >> kSurrogateBits));
            text += static_cast<wchar_t>(kFirstLowSurrogate + unit % (1U << kSurrogateBits));
        } else {
            // A surrogate without its partner is caught when the text is encoded.
            text += static_cast<wchar_t>(unit);
        }
    }
    if (!input.empty() && onBad == BadSequence::Fail)
        return std::nullopt;
    return text;
}

std::optional<std::string> EncodeWideForm(const WideForm& form, std::wstring_view text, BadSequence onBad)
{
    std::string bytes;
    while (!text.empty()) {
        const std::wstring_view units = TakeCharacter(text);
        if (units.size() == 1 ? !IsSurrogate(units[0]) : form.hasSurrogatePairs) {
            for (const wchar_t unit : units)
                WriteUnit(form, unit, bytes);
        } else if (units.size() == 2 && form.unitSize == sizeof(char32_t)) {
            const char32_t high = (units[0] - kFirstHighSurrogate) << kSurrogateBits;
            WriteUnit(form, kFirstSupplementary + high + (units[1] - kFirstLowSurrogate), bytes);
        } else if (onBad == BadSequence::Fail) {
            return std::nullopt;
        }
    }
    return bytes;
}

std::optional<std::wstring> Widen(uint32_t codePage, std::string_view input, DWORD flags)
{
    if (input.empty())
        return std::wstring();
    const int inputSize = static_cast<int>(input.size());
    const int size = MultiByteToWideChar(codePage, flags, input.data(), inputSize, nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    std::wstring text(static_cast<size_t>(size), L'\0');
    if (MultiByteToWideChar(codePage, flags, input.data(), inputSize, text.data(), size) != size)
        return std::nullopt;
    return text;
}

std::optional<std::wstring> WidenStrictly(uint32_t codePage, std::string_view input)
{
    // Windows reads ASCII by dropping the top bit, and reports nothing.
    const auto isHigh = [](char byte) { return static_cast<uint8_t>(byte) > 0x7F; };
    if (codePage == kCodePageAscii && std::ranges::any_of(input, isHigh))
        return std::nullopt;
    auto text = Widen(codePage, input, MB_ERR_INVALID_CHARS);
    // The pages with shift states take no flags.
    if (!text && GetLastError() == ERROR_INVALID_FLAGS)
        return Widen(codePage, input, 0);
    return text;
}

std::optional<std::string> Narrow(uint32_t codePage, std::wstring_view text)
{
    if (text.empty())
        return std::string();
    const int textSize = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(codePage, 0, text.data(), textSize, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(codePage, 0, text.data(), textSize, bytes.data(), size, nullptr, nullptr) != size)
        return std::nullopt;
    return bytes;
}

// The flags that report a substitution differ from page to page, and some pages take none. Converting back
// shows one on every page.
std::optional<std::string> NarrowStrictly(uint32_t codePage, std::wstring_view text)
{
    auto bytes = Narrow(codePage, text);
    if (!bytes || Widen(codePage, *bytes, 0) != text)
        return std::nullopt;
    return bytes;
}

// Decodes the sequence at the start of the input and returns its length; 1 for a byte that starts none.
size_t DecodeSequence(uint32_t codePage, std::string_view input, std::wstring& text)
{
    for (size_t length = 1; length <= std::min(input.size(), kLongestSequence); ++length) {
        if (const auto character = WidenStrictly(codePage, input.substr(0, length))) {
            text += *character;
            return length;
        }
    }
    return 1;
}

std::optional<std::wstring> Decode(uint32_t codePage, std::string_view input, BadSequence onBad)
{
    if (const WideForm* pForm = FindWideForm(codePage))
        return DecodeWideForm(*pForm, input, onBad);
    if (onBad == BadSequence::Substitute)
        return Widen(codePage, input, 0);
    if (auto text = WidenStrictly(codePage, input); text || onBad == BadSequence::Fail)
        return text;

    std::wstring text;
    while (!input.empty())
        input.remove_prefix(DecodeSequence(codePage, input, text));
    return text;
}

std::optional<std::string> Encode(uint32_t codePage, std::wstring_view text, BadSequence onBad)
{
    if (const WideForm* pForm = FindWideForm(codePage))
        return EncodeWideForm(*pForm, text, onBad);
    if (onBad == BadSequence::Substitute)
        return Narrow(codePage, text);
    if (auto bytes = NarrowStrictly(codePage, text); bytes || onBad == BadSequence::Fail)
        return bytes;

    std::wstring expressible;
    while (!text.empty()) {
        const std::wstring_view character = TakeCharacter(text);
        if (NarrowStrictly(codePage, character))
            expressible += character;
    }
    return Narrow(codePage, expressible);
}

bool IsAvailable(uint32_t codePage)
{
    return codePage != kNoCodePage && (FindWideForm(codePage) || IsValidCodePage(codePage));
}

} // namespace

std::wstring ToWide(std::string_view text)
{
    return Widen(CP_UTF8, text, 0).value_or(L"");
}

std::string FromWide(std::wstring_view text)
{
    return Narrow(CP_UTF8, text).value_or("");
}

uint32_t GetAnsiCodePage()
{
    return GetACP();
}

std::optional<std::string> ConvertText(const Charset& from, std::string_view input, const Charset& to,
                                       BadSequence onBad)
{
    if (!IsAvailable(from.codePage) || !IsAvailable(to.codePage))
        return std::nullopt;
    const auto text = Decode(from.codePage, input, onBad);
    return text ? Encode(to.codePage, *text, onBad) : std::nullopt;
}

} // namespace zrcm::platform
