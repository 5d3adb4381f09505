/*
 * Converts text between the character sets of one table and looks sets up by id or name. Ids are
 * positions in that table: Describe turns an id into a copy of its entry, and IdOf turns an entry
 * back into an id. A conversion runs from ConvertString to Transcode, which first settles open
 * byte orders and then picks the optional iconv library or the system. Failures travel as empty
 * optionals and leave as a string tagged None.
 */
#include "foundation/text/ZRIconvWrapper.h"

#include "foundation/error/ZROperation.h"
#include "foundation/text/ZRCharsets.h"
#include "foundation/text/ZRLibIconv.h"

#include <algorithm>

namespace zrcm {
namespace {

using namespace std::string_view_literals;
using platform::Charset;

// A Unicode form whose name leaves the byte order open. Converters differ on those, so they are only ever
// given the explicit names.
struct OpenOrderForm
{
    std::string_view name;
    std::string_view bigEndian;
    std::string_view littleEndian;
    // When set, the machine's own order applies, and a mark at the start stays in the text.
    bool hostOrder;
};

constexpr OpenOrderForm kOpenOrderForms[] = {
    {"UTF-16", "UTF-16BE", "UTF-16LE", false},      {"UTF-32", "UTF-32BE", "UTF-32LE", false},
    {"UCS-2", "UCS-2BE", "UCS-2LE", false},         {"UCS-4", "UCS-4BE", "UCS-4LE", false},
    {"UCS-2-INTERNAL", "UCS-2BE", "UCS-2LE", true}, {"UCS-4-INTERNAL", "UCS-4BE", "UCS-4LE", true},
};

const Charset* FindByName(std::string_view name)
{
    const auto charsets = ZRGetCharsets();
    const auto found = std::ranges::find(charsets, name, &Charset::name);
    return found == charsets.end() ? nullptr : &*found;
}

ZREncoding IdOf(const Charset& charset)
{
    // The entry must be a reference into the table itself, as the id is its distance from the
    // first one; the copy that Describe returns would not do.
    return static_cast<ZREncoding>(&charset - ZRGetCharsets().data());
}

ZREncoding FindSystemEncoding()
{
    // Where two sets share a code page, the later one is Microsoft's own: CP932 follows SHIFT_JIS.
    const auto charsets = ZRGetCharsets();
    const auto found = std::ranges::find(charsets.rbegin(), charsets.rend(), platform::GetAnsiCodePage(),
                                         &Charset::codePage);
    return found == charsets.rend() ? ZREncoding::System : IdOf(*found);
}

// A system code page that is not in the table has a number but no name.
std::optional<Charset> Describe(ZREncoding encoding)
{
    if (encoding == ZREncoding::System)
        encoding = CZRIconvWrapper::GetCurrentCodePageId();
    if (encoding == ZREncoding::System)
        return Charset{.codePage = platform::GetAnsiCodePage()};
    // None is -2, which becomes a huge unsigned number here and so fails the range check like any
    // id past the end.
    const auto index = static_cast<size_t>(encoding);
    return index < ZRGetCharsets().size() ? std::optional(ZRGetCharsets()[index]) : std::nullopt;
}

// Removes a whole byte-order mark from text with units of that size, and returns the order it gave.
std::optional<ZRByteOrder> TakeMark(std::string_view& text, size_t unitSize)
{
    if (unitSize == 1)
        return std::nullopt;
    // A text shorter than a unit gives a shorter piece, which equals neither mark. For two-byte
    // units the marks are FF FE and FE FF, for four-byte units FF FE 00 00 and 00 00 FE FF: the
    // little-endian one is the front of its literal, the big-endian one the back.
    const std::string_view unit = text.substr(0, unitSize);
    const bool little = unit == "\xFF\xFE\0\0"sv.substr(0, unitSize);
    if (!little && unit != "\0\0\xFE\xFF"sv.substr(sizeof(char32_t) - unitSize))
        return std::nullopt;
    text.remove_prefix(unitSize);
    return little ? ZRByteOrder::Little : ZRByteOrder::Big;
}

// The set with its byte order spelled out. Where that was open, a mark at the start of `text` decides it.
Charset WithExplicitOrder(const Charset& charset, std::string_view& text)
{
    const auto* pForm = std::ranges::find(kOpenOrderForms, charset.name, &OpenOrderForm::name);
    if (pForm == std::end(kOpenOrderForms))
        return charset;
    const ZRByteOrder order = pForm->hostOrder ? CZRByteOrder::GetHostOrder()
                                               : TakeMark(text, charset.unitSize).value_or(ZRByteOrder::Big);
    // The explicit names in kOpenOrderForms must be in the table, as the result of the search is
    // used directly.
    return *FindByName(order == ZRByteOrder::Big ? pForm->bigEndian : pForm->littleEndian);
}

std::optional<std::string> Transcode(const Charset& from, std::string_view input, const Charset& to,
                                     platform::BadSequence onBad)
{
    std::string_view noText;
    // This may shorten `input` by its mark, so it has to come before either converter reads the
    // text. The target has no text to look at and becomes big-endian unless its form follows the
    // host.
    const Charset source = WithExplicitOrder(from, input);
    const Charset target = WithExplicitOrder(to, noText);

    // The library selects sets by name, so a nameless system code page goes to the system, as does
    // a request for substitutes.
    if (onBad != platform::BadSequence::Substitute && *source.name && *target.name) {
        if (const CZRLibIconv* pLibrary = CZRLibIconv::Find())
            return pLibrary->Convert(source, input, target, onBad == platform::BadSequence::Discard);
    }
    return platform::ConvertText(source, input, target, onBad);
}

CZRString ConvertString(ZREncoding from, ZRBytesView bytes, ZREncoding to, platform::BadSequence onBad)
{
    if (bytes.empty())
        return CZRString(to);
    const auto source = Describe(from);
    const auto target = Describe(to);
    if (!source || !target)
        return CZRString(ZREncoding::None);
    // The same set needs no conversion; the result keeps the tag `from`, which can be System where
    // `to` is that page's own id.
    if (std::string_view(source->name) == target->name)
        return CZRString(bytes, from);

    const auto output = Transcode(*source, ZRAsText(bytes), *target, onBad);
    if (!output)
        return CZRString(ZREncoding::None);
    std::string_view text = *output;
    TakeMark(text, target->unitSize);
    return {text, to};
}

} // namespace

ZREncoding CZRIconvWrapper::GetCharsetId(std::string_view name)
{
    if (name == "MBCS")
        return GetCurrentCodePageId();
    const Charset* pCharset = FindByName(name);
    return pCharset ? IdOf(*pCharset) : ZREncoding::None;
}

CZRString CZRIconvWrapper::GetCharsetName(ZREncoding encoding)
{
    return Describe(encoding).value_or(Charset{}).name;
}

int32_t CZRIconvWrapper::GetCharSize(ZREncoding encoding)
{
    return static_cast<int32_t>(Describe(encoding).value_or(Charset{}).unitSize);
}

ZREncoding CZRIconvWrapper::GetCurrentCodePageId()
{
    static const ZREncoding encoding = FindSystemEncoding();
    return encoding;
}

std::optional<ZRByteOrder> CZRIconvWrapper::CheckByteOrderMark(ZRBytesView bytes)
{
    std::string_view text = ZRAsText(bytes);
    return TakeMark(text, sizeof(char16_t));
}

CZRString CZRIconvWrapper::Convert(ZREncoding from, ZRBytesView bytes, ZREncoding to, bool discardInvalid)
{
    using enum platform::BadSequence;
    return ZROperation(kStdModule,
                       [&] { return ConvertString(from, bytes, to, discardInvalid ? Discard : Fail); });
}

CZRString CZRIconvWrapper::ConvertLeniently(ZREncoding from, ZRBytesView bytes, ZREncoding to)
{
    CZRString text = ConvertString(from, bytes, to, platform::BadSequence::Substitute);
    // A failure comes back tagged None and an unconverted text tagged `from`; callers of this
    // method get `to` in both cases.
    text.SetEncoding(to);
    return text;
}

ZREncoding ZRGetCurrentCodePageId()
{
    return CZRIconvWrapper::GetCurrentCodePageId();
}

} // namespace zrcm
