#pragma once

#include "script/ZRScriptCompileException.h"
#include "script/compiler/ZRScriptToken.h"

#include <array>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace zrcm {

class IZRStream;

// Cuts a source into tokens and knows where it stands, for error reports and line tables.
class CZRScriptTokenizer
{
public:
    // Reads an open stream from its start, after the UTF-8 byte-order mark if it has one.
    CZRScriptTokenizer(std::string_view scriptName, IZRStream& source);

    // Moves to the next token that is not a comment. False at the end of the source.
    bool NextSignificantToken();
    // The same, where the end of the source is an error.
    ZRScriptToken Require(ZRCompileError error);
    // The same, where any other token is an error too.
    void Expect(ZRTokenId id, ZRCompileError error);
    // Moves on only if the next token, which must exist, is that one.
    bool Accept(ZRTokenId id, ZRCompileError errorAtEnd);
    // Makes the next move deliver the current token again.
    void PushBack() { m_pushedBack = true; }

    const ZRScriptToken& GetToken() const { return m_token; }
    // A string literal's text comes without its quotes.
    const std::string& GetText() const { return m_text; }
    std::string_view GetScriptName() const { return m_scriptName; }

    // The line of the last character looked at. A token that needs the next character to find its end is
    // therefore placed on the next line when it ends one. These numbers go into stored images.
    uint32_t GetLine() const { return m_line; }

    // Raises the error at the current token.
    [[noreturn]] void Fail(ZRCompileError error,
                           std::source_location where = std::source_location::current()) const;

private:
    static constexpr size_t kBlockSize = 1024;

    void SkipBOM();
    bool NextToken();
    bool SkipWhiteSpace();
    void SkipLine();
    void ReadWord();
    void ReadStringLiteral();
    void ReadOperatorChar(char first);

    // The waiting character, which is counted into line and column the first time it is looked at.
    std::optional<char> ReadChar();
    void AcceptChar(char character);
    void DropChar();

    std::string_view m_scriptName;
    IZRStream& m_source;

    std::array<uint8_t, kBlockSize> m_buffer{};
    size_t m_buffered = 0;
    size_t m_position = 0;
    bool m_endOfInput = false;

    bool m_waitingIsCounted = false;
    char m_previousChar = 0;
    uint32_t m_line = 1;
    uint32_t m_column = 0;
    uint32_t m_tokenColumn = 0;

    // Not a CZRString, because a token may hold zero bytes.
    std::string m_text;
    ZRScriptToken m_token;
    bool m_pushedBack = false;
};

} // namespace zrcm
