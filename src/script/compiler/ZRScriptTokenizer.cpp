/*
 * Reads a script stream in blocks and cuts it into tokens, looking at most one character ahead.
 * ReadChar shows the waiting character, and AcceptChar or DropChar consumes it. NextToken collects
 * a token's text through them and lets LookupToken classify it; the public moves add comment
 * skipping, one step of push-back and error reports. Line and column advance when a character is
 * first looked at, not when it is consumed, so an additional look can change the reported numbers.
 */
#include "script/compiler/ZRScriptTokenizer.h"

#include "foundation/error/ZROperation.h"
#include "foundation/stream/ZRStream.h"
#include "script/ZRScriptException.h"

#include <utility>

namespace zrcm {
namespace {

constexpr std::string_view kDelimiters = "(){}+-*/%&|!=<>:;~^,";
constexpr std::string_view kWhiteSpace = " \t\n\r";
constexpr std::string_view kLineBreaks = "\n\r";
constexpr char kQuote = '"';

bool IsOneOf(char character, std::string_view characters)
{
    return characters.find(character) != std::string_view::npos;
}

// The characters that make a two-character operator of `first`.
std::string_view OperatorFollowers(char first)
{
    // Each pair formed here needs its own entry in the table of fixed tokens; without one,
    // LookupToken would return the pair as a name.
    switch (first) {
    case '!':
    case '=': return "=";
    case '&': return "&";
    case '+': return "+";
    case '-': return "-";
    case '/': return "/";
    case '|': return "|";
    case '<': return "<=";
    case '>': return ">=";
    default: return {};
    }
}

} // namespace

CZRScriptTokenizer::CZRScriptTokenizer(std::string_view scriptName, IZRStream& source)
    : m_scriptName(scriptName),
      m_source(source)
{
    SkipBOM();
}

bool CZRScriptTokenizer::NextSignificantToken()
{
    // The pushed-back token is still in m_token and m_text, so clearing the flag is enough to
    // deliver it again. There is room for one token only.
    if (std::exchange(m_pushedBack, false))
        return true;
    while (NextToken()) {
        if (m_token.id != ZRTokenId::Comment)
            return true;
        // Only the two slashes have been consumed so far. The line break is left waiting and is
        // skipped as white space by the next NextToken.
        SkipLine();
    }
    return false;
}

ZRScriptToken CZRScriptTokenizer::Require(ZRCompileError error)
{
    if (!NextSignificantToken())
        Fail(error);
    return m_token;
}

void CZRScriptTokenizer::Expect(ZRTokenId id, ZRCompileError error)
{
    if (Require(error).id != id)
        Fail(error);
}

bool CZRScriptTokenizer::Accept(ZRTokenId id, ZRCompileError errorAtEnd)
{
    if (Require(errorAtEnd).id == id)
        return true;
    // The token that did not match stays current, and the next move returns it again, so a caller
    // can try several ids in turn.
    PushBack();
    return false;
}

void CZRScriptTokenizer::Fail(ZRCompileError error, std::source_location where) const
{
    ZRRaise<EZRScriptCompileException>({kScriptModule, where}, m_scriptName, static_cast<int32_t>(m_line),
                                       static_cast<int32_t>(m_tokenColumn), error);
}

void CZRScriptTokenizer::SkipBOM()
{
    constexpr std::array<uint8_t, 3> kMark = {0xEF, 0xBB, 0xBF};
    std::array<uint8_t, kMark.size()> start{};
    m_source.Seek(0);
    m_source.Read(start);
    // The array starts as zeros, so a source shorter than three bytes cannot match the mark and is
    // rewound too.
    if (start != kMark)
        m_source.Seek(0);
}

bool CZRScriptTokenizer::NextToken()
{
    if (!SkipWhiteSpace())
        return false;
    // Set only once a token has begun, so an error at the end of the source still carries the
    // column of the last token.
    m_tokenColumn = m_column;
    m_text.clear();

    // SkipWhiteSpace has just looked at this character, so the buffer is filled and the character
    // is already counted.
    const char first = static_cast<char>(m_buffer[m_position]);
    AcceptChar(first);
    if (first == kQuote)
        ReadStringLiteral();
    else if (IsOneOf(first, kDelimiters))
        ReadOperatorChar(first);
    else
        ReadWord();

    m_token = LookupToken(m_text);
    // Stripped only after the lookup, which recognizes a literal by its opening quote. For "ab"
    // the text has four characters and substr(1, 2) leaves the middle two.
    if (m_token.id == ZRTokenId::StringLiteral)
        m_text = m_text.substr(1, m_text.size() - 2);
    return true;
}

bool CZRScriptTokenizer::SkipWhiteSpace()
{
    while (const auto next = ReadChar()) {
        if (!IsOneOf(*next, kWhiteSpace))
            return true;
        DropChar();
    }
    return false;
}

void CZRScriptTokenizer::SkipLine()
{
    for (auto next = ReadChar(); next && !IsOneOf(*next, kLineBreaks); next = ReadChar())
        DropChar();
}

void CZRScriptTokenizer::ReadWord()
{
    while (const auto next = ReadChar()) {
        // The point is no delimiter, so 1.5 stays one word, while -5 becomes a sign and a number.
        if (*next == kQuote || IsOneOf(*next, kWhiteSpace) || IsOneOf(*next, kDelimiters))
            return;
        AcceptChar(*next);
    }
}

// There are no escape sequences: a backslash keeps the quote after it from closing the literal, and stays.
void CZRScriptTokenizer::ReadStringLiteral()
{
    for (auto next = ReadChar(); next && !IsOneOf(*next, kLineBreaks); next = ReadChar()) {
        // back() is valid because m_text already holds the opening quote.
        const bool closes = *next == kQuote && m_text.back() != '\\';
        AcceptChar(*next);
        if (closes)
            return;
    }
    Fail(ZRCompileError::NotDoubleQuotationError);
}

void CZRScriptTokenizer::ReadOperatorChar(char first)
{
    // Looking at a character counts it, so a sign that is complete must not look further.
    const std::string_view followers = OperatorFollowers(first);
    if (followers.empty())
        return;
    // At most one more character is taken, so +++ is read as ++ followed by +.
    if (const auto next = ReadChar(); next && IsOneOf(*next, followers))
        AcceptChar(*next);
}

std::optional<char> CZRScriptTokenizer::ReadChar()
{
    // Refills only when the block is used up. A read of zero bytes marks the end, and the stream
    // is not read again after that.
    if (m_position == m_buffered && !m_endOfInput) {
        m_buffered = m_source.Read(m_buffer);
        m_position = 0;
        m_endOfInput = m_buffered == 0;
    }
    if (m_endOfInput)
        return std::nullopt;

    const char waiting = static_cast<char>(m_buffer[m_position]);
    // Repeated looks at the same character must not count it twice; DropChar clears the flag for
    // the next one.
    if (!std::exchange(m_waitingIsCounted, true)) {
        // The pair \r\n adds one line: the \r counts, and the \n after it does not. m_previousChar
        // outlives a refill, so this holds across blocks too.
        if (waiting == '\r' || (waiting == '\n' && m_previousChar != '\r')) {
            ++m_line;
            m_column = 0;
        } else {
            ++m_column;
        }
        m_previousChar = waiting;
    }
    return waiting;
}

void CZRScriptTokenizer::AcceptChar(char character)
{
    m_text += character;
    DropChar();
}

void CZRScriptTokenizer::DropChar()
{
    ++m_position;
    m_waitingIsCounted = false;
}

} // namespace zrcm
