#include "xml/parser/PXP_Reader.h"

#include "foundation/text/ZRString.h"

#include <algorithm>

namespace zrcm {
namespace {

using namespace std::string_view_literals;

// How an input in some encoding begins.
struct Signature
{
    std::string_view byteOrderMark;
    std::string_view declaration;
    PXP_Encoding encoding;
};

constexpr auto kDeclaration = "<?xml"sv;
constexpr auto kDeclarationLE = "<\0?\0x\0m\0l\0"sv;
constexpr auto kDeclarationBE = "\0<\0?\0x\0m\0l"sv;

// A mark decides by itself; without one it takes a declaration. Anything else is UTF-8.
constexpr Signature kSignatures[] = {
    {"\xEF\xBB\xBF", kDeclaration, PXP_ENCODING_UTF8},  {"\xFF\xFE", kDeclarationLE, PXP_ENCODING_UTF16LE},
    {"\xFE\xFF", kDeclarationBE, PXP_ENCODING_UTF16BE}, {"", kDeclaration, PXP_ENCODING_UNDETERMINED},
    {"", kDeclarationLE, PXP_ENCODING_UTF16LE},         {"", kDeclarationBE, PXP_ENCODING_UTF16BE},
};
constexpr size_t kLongestSignature = 12;

// A name that may be declared in input detected as one encoding, and the encoding that the input then has.
struct Agreement
{
    std::string_view name;
    PXP_Encoding detected;
    PXP_Encoding settled;
};

constexpr Agreement kAgreements[] = {
    {"UTF-8", PXP_ENCODING_UNDETERMINED, PXP_ENCODING_UTF8},
    {"UTF-8", PXP_ENCODING_UTF8, PXP_ENCODING_UTF8},
    {"UTF-16", PXP_ENCODING_UTF16LE, PXP_ENCODING_UTF16LE},
    {"UTF-16", PXP_ENCODING_UTF16BE, PXP_ENCODING_UTF16BE},
    {"UTF-16LE", PXP_ENCODING_UTF16LE, PXP_ENCODING_UTF16LE},
    {"UTF-16BE", PXP_ENCODING_UTF16BE, PXP_ENCODING_UTF16BE},
    {"SHIFT_JIS", PXP_ENCODING_UNDETERMINED, PXP_ENCODING_SHIFT_JIS},
    {"EUC-JP", PXP_ENCODING_UNDETERMINED, PXP_ENCODING_EUC_JP},
};

constexpr uint8_t kLastLeadByte = 0xF7;

constexpr bool NeedsTranslation(PXP_Encoding encoding)
{
    return encoding != PXP_ENCODING_UTF8 && encoding != PXP_ENCODING_UNDETERMINED;
}

uint32_t CountLineFeeds(std::string_view text)
{
    return static_cast<uint32_t>(std::ranges::count(text, '\n'));
}

int32_t ReadInto(PXP_InputStream& input, std::span<char> buffer)
{
    return input.Read({reinterpret_cast<uint8_t*>(buffer.data()), buffer.size()});
}

} // namespace

bool PXP_Reader::Setup(size_t readSize)
{
    m_input = nullptr;
    m_readSize = readSize;
    m_window = {&kEnd, 1};
    m_encoding = PXP_ENCODING_UNDETERMINED;
    m_utf8State = Utf8State::AfterAscii;
    m_lineFeeds = 0;
    m_startsWithDeclaration = false;
    m_ended = true;
    return m_raw.Allocate(std::max(readSize, kLongestSignature));
}

PXP_Error PXP_Reader::SetInput(PXP_InputStream& input)
{
    const std::span<char> raw = m_raw.Storage();
    if (raw.empty())
        return PXP_MEMORY_ALLOCATION_ERROR;

    m_input = &input;
    m_ended = false;
    size_t size = 0;
    while (size < kLongestSignature && !m_ended) {
        const int32_t count = ReadInto(input, raw.subspan(size, kLongestSignature - size));
        m_ended = count <= 0;
        if (count < 0 && size == 0)
            return PXP_INPUT_STREAM_ERROR;
        size += static_cast<size_t>(std::max(count, 0));
    }

    const std::string_view firstBytes(raw.data(), size);
    const size_t markSize = DetectEncoding(firstBytes);
    if (!SetupTranslater())
        return PXP_MEMORY_ALLOCATION_ERROR;
    Show(firstBytes.substr(markSize));
    FillBuffer();
    return PXP_NO_ERROR;
}

PXP_Error PXP_Reader::SetEncoding(std::string_view declaredName)
{
    const auto* const agreement = std::ranges::find_if(kAgreements, [&](const Agreement& candidate) {
        return candidate.detected == m_encoding && ZREqualsNoCase(candidate.name, declaredName);
    });
    if (agreement == std::end(kAgreements))
        return PXP_ENCODING_DISAGREEMENT_ERROR;
    if (m_encoding != PXP_ENCODING_UNDETERMINED)
        return PXP_NO_ERROR;

    // So far the window has shown the raw bytes.
    m_encoding = agreement->settled;
    if (!SetupTranslater())
        return PXP_MEMORY_ALLOCATION_ERROR;
    Show(m_window);
    FillBuffer();
    return PXP_NO_ERROR;
}

uint32_t PXP_Reader::GetLine() const
{
    return 1 + m_lineFeeds - CountLineFeeds(m_window);
}

bool PXP_Reader::Accept(char byte)
{
    if (Current() != byte)
        return false;
    Advance();
    return true;
}

bool PXP_Reader::Accept(std::string_view text)
{
    return std::ranges::all_of(text, [this](char byte) { return Accept(byte); });
}

bool PXP_Reader::SkipWhitespace()
{
    const bool found = PXP_IsWhitespace(Current());
    while (PXP_IsWhitespace(Current()))
        Advance();
    return found;
}

bool PXP_Reader::SkipTo(std::string_view stops)
{
    while (!IsEnd() && stops.find(Current()) == std::string_view::npos)
        Advance();
    return !IsEnd();
}

// Returns the size of the byte order mark.
size_t PXP_Reader::DetectEncoding(std::string_view firstBytes)
{
    for (const auto& [mark, declaration, encoding] : kSignatures) {
        if (!firstBytes.starts_with(mark))
            continue;
        m_startsWithDeclaration = firstBytes.substr(mark.size()).starts_with(declaration);
        if (m_startsWithDeclaration || !mark.empty()) {
            m_encoding = encoding;
            return mark.size();
        }
    }
    m_encoding = PXP_ENCODING_UTF8;
    return 0;
}

bool PXP_Reader::SetupTranslater()
{
    m_translater.SetEncoding(m_encoding);
    return !NeedsTranslation(m_encoding) ||
           m_work.Allocate(PXP_EncodeTranslater::MaxOutputSize(m_raw.Storage().size()));
}

// Reads until the window holds something: a chunk may be no more than a part of one character.
void PXP_Reader::FillBuffer()
{
    while (m_window.empty() && !m_ended) {
        const std::span<char> raw = m_raw.Storage().first(m_readSize);
        const int32_t count = ReadInto(*m_input, raw);
        m_ended = count <= 0;
        Show({raw.data(), static_cast<size_t>(std::max(count, 0))});
    }
    if (m_window.empty())
        m_window = {&kEnd, 1};
}

// Replaces the window.
void PXP_Reader::Show(std::string_view chunk)
{
    m_lineFeeds -= CountLineFeeds(m_window);
    m_window = Decode(chunk);
    m_lineFeeds += CountLineFeeds(m_window);
}

std::string_view PXP_Reader::Decode(std::string_view chunk)
{
    if (m_encoding != PXP_ENCODING_UTF16LE && m_encoding != PXP_ENCODING_UTF16BE)
        chunk = CutAtNul(chunk);
    if (!NeedsTranslation(m_encoding))
        return m_encoding == PXP_ENCODING_UTF8 ? CutAtInvalidUtf8(chunk) : chunk;

    m_work.Clear();
    m_translater.Translate({reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size()}, m_work);
    if (m_ended)
        m_translater.Finish(m_work);
    return CutAtNul(PXP_View(m_work));
}

std::string_view PXP_Reader::CutAtNul(std::string_view text)
{
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        m_ended = true;
    return text.substr(0, nul);
}

// Deliberately coarse: continuation bytes must follow a lead byte, but they are not counted.
std::string_view PXP_Reader::CutAtInvalidUtf8(std::string_view text)
{
    Utf8State state = m_utf8State;
    for (size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<uint8_t>(text[index]);
        const bool continues = PXP_IsContinuationByte(text[index]);
        if (byte > kLastLeadByte || state == (continues ? Utf8State::AfterAscii : Utf8State::AfterLead)) {
            m_ended = true;
            return text.substr(0, index);
        }
        if (byte < 0x80)
            state = Utf8State::AfterAscii;
        else
            state = continues ? Utf8State::AfterContinuation : Utf8State::AfterLead;
    }
    m_utf8State = state;
    return text;
}

} // namespace zrcm
