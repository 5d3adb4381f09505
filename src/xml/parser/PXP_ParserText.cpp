// Texts, comments, CDATA sections and references.

#include "xml/parser/PXP_Parser.h"

#include <algorithm>
#include <charconv>

namespace zrcm {
namespace {

struct PredefinedEntity
{
    std::string_view reference;
    std::string_view replacement;
};

constexpr PredefinedEntity kPredefinedEntities[] = {
    {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&apos;", "'"}, {"&quot;", "\""},
};

// "--" or "]]" stands before the closing ">".
constexpr int32_t kClosingMarks = 2;

constexpr bool IsXmlCharacter(uint32_t value)
{
    return value == '\t' || value == '\n' || value == '\r' || (value >= 0x20 && value <= 0xD7FF) ||
           (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
}

constexpr bool IsPlainText(char byte)
{
    return byte != '<' && byte != '&' && byte != '\r' && byte != PXP_Reader::kEnd;
}

} // namespace

// Reads one piece. The last piece of a text leaves the cursor on the "<" that ends it.
bool PXP_Parser::ParseText()
{
    m_charData.Clear();
    m_state.continued = true;
    for (;;) {
        const std::string_view replacement = m_state.pendingReplacement.View();
        if (m_charData.Size() + replacement.size() > m_charDataSize)
            return RequireRoom(m_charData.Size() != 0);
        m_charData.Append(replacement);
        m_state.pendingReplacement.Clear();

        if (m_reader.Current() == '<') {
            m_state.continued = false;
            return true;
        }
        if (m_charData.Size() == m_charDataSize) {
            CompleteCharacter();
            return true;
        }
        if (!ReadSomeText())
            return false;
    }
}

// Takes a reference, a line end or a run of plain bytes. There is room for at least one byte.
bool PXP_Parser::ReadSomeText()
{
    if (m_reader.IsEnd())
        return Fail(PXP_SYNTAX_ERROR);
    if (m_reader.Current() == '&')
        return ResolveReference('<', m_state.pendingReplacement);
    if (m_reader.Accept('\r')) {
        m_reader.Accept('\n');
        m_charData.Push('\n');
        return true;
    }

    const std::string_view fitting = m_reader.Available().substr(0, m_charDataSize - m_charData.Size());
    const std::string_view run(fitting.begin(), std::ranges::find_if_not(fitting, IsPlainText));
    m_charData.Append(run);
    m_reader.Advance(run.size());
    return true;
}

void PXP_Parser::CompleteCharacter()
{
    while (!m_charData.IsFull() && PXP_IsContinuationByte(m_reader.Current())) {
        m_charData.Push(m_reader.Current());
        m_reader.Advance();
    }
}

// Reads one piece of what ends with two marks and ">". The content is stored as it stands.
bool PXP_Parser::ParseDelimited(char mark)
{
    m_charData.Clear();
    int32_t& marks = m_state.pendingMarks;
    while (!m_reader.IsEnd()) {
        const char byte = m_reader.Current();
        if (byte == '>' && marks == kClosingMarks) {
            marks = 0;
            m_state.continued = false;
            return true;
        }
        if (byte == mark && marks < kClosingMarks) {
            ++marks;
            m_reader.Advance();
        } else if (m_charData.Size() == m_charDataSize) {
            m_state.continued = true;
            return true;
        } else if (byte != mark && marks > 0) {
            --marks;
            m_charData.Push(mark);
        } else {
            m_charData.Push(byte);
            m_reader.Advance();
        }
    }
    return Fail(PXP_SYNTAX_ERROR);
}

// Moves past the reference at the cursor. One that is unknown, or too long to be any, stands for itself.
bool PXP_Parser::ResolveReference(char delimiter, Replacement& replacement)
{
    Replacement collected;
    while (!collected.View().ends_with(';') && collected.View().size() < kMaxReference) {
        if (!Require(!m_reader.IsEnd() && m_reader.Current() != delimiter))
            return false;
        collected.Append(m_reader.Current());
        m_reader.Advance();
    }

    const std::string_view reference = collected.View();
    if (reference.starts_with("&#") && reference.ends_with(';'))
        return DecodeCharReference(reference.substr(2, reference.size() - 3), replacement);
    const auto* const entity =
        std::ranges::find(kPredefinedEntities, reference, &PredefinedEntity::reference);
    return replacement.Assign(entity == std::end(kPredefinedEntities) ? reference : entity->replacement);
}

// The number is decimal, or hexadecimal after a lower-case "x".
bool PXP_Parser::DecodeCharReference(std::string_view number, Replacement& replacement)
{
    const bool isHex = number.starts_with('x');
    number.remove_prefix(isHex ? 1 : 0);
    const char* const pEnd = number.data() + number.size();
    uint32_t value = 0;
    const auto [pStop, error] = std::from_chars(number.data(), pEnd, value, isHex ? 16 : 10);
    return Require(error == std::errc() && pStop == pEnd && IsXmlCharacter(value)) &&
           replacement.Assign(PXP_EncodeUtf8(value).View());
}

} // namespace zrcm
