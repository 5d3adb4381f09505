// The XML declaration, and the markup that is skipped unread.

#include "xml/parser/PXP_Parser.h"

#include <utility>

namespace zrcm {

// Reads keyword="value", which may stand only once.
template <size_t Capacity>
bool PXP_Parser::ParseDeclarationValue(std::string_view keyword, PXP_ShortText<Capacity>& value)
{
    char quote = 0;
    if (!Require(value.View().empty() && m_reader.Accept(keyword)) || !ParseOpeningQuote(quote))
        return false;
    while (!m_reader.Accept(quote)) {
        const char byte = m_reader.Current();
        if (!Require(byte >= '!' && byte <= '~' && byte != '>') || !RequireRoom(value.Append(byte)))
            return false;
        m_reader.Advance();
    }
    return Require(!value.View().empty());
}

bool PXP_Parser::ParseDeclaration()
{
    const auto hasVersion = [this] { return !m_state.version.View().empty(); };

    bool parsed = Require(m_reader.Accept("<?xml"));
    while (parsed && m_reader.SkipWhitespace() && m_reader.Current() != '?') {
        switch (m_reader.Current()) {
        case 'v': parsed = ParseDeclarationValue("version", m_state.version); break;
        case 'e':
            parsed = Require(hasVersion()) && ParseDeclarationValue("encoding", m_state.encoding) &&
                     Check(m_reader.SetEncoding(m_state.encoding.View()));
            break;
        // Nothing is read from "standalone" on.
        case 's': parsed = Require(m_reader.SkipTo("?")); break;
        default: parsed = Fail(PXP_SYNTAX_ERROR);
        }
    }
    if (!parsed || !Require(hasVersion() && m_reader.Accept('?')) || !RequireClose())
        return false;

    m_state.phase = Phase::Prolog;
    return GetInputEncoding() != PXP_ENCODING_UNDETERMINED || Check(m_reader.SetEncoding("UTF-8"));
}

// After "<!". The internal subset is not interpreted, and ends at the first "]".
bool PXP_Parser::SkipDoctype()
{
    const bool isFirst = !std::exchange(m_state.doctypeSeen, true);
    if (!Require(isFirst && m_reader.Accept("DOCTYPE") && m_reader.SkipWhitespace() && m_reader.SkipTo(">[")))
        return false;
    if (m_reader.Accept('[')) {
        if (!Require(m_reader.SkipTo("]")))
            return false;
        m_reader.Advance();
        m_reader.SkipWhitespace();
    }
    return RequireClose();
}

// After "<?".
bool PXP_Parser::SkipProcessingInstruction()
{
    while (m_reader.SkipTo("?")) {
        m_reader.Advance();
        if (m_reader.Current() == '>')
            return true;
    }
    return Fail(PXP_SYNTAX_ERROR);
}

} // namespace zrcm
