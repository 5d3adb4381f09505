#pragma once

#include "xml/parser/PXP_Buffer.h"
#include "xml/parser/PXP_EncodeTranslater.h"
#include "xml/parser/PXP_Types.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace zrcm {

constexpr bool PXP_IsWhitespace(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

constexpr bool PXP_IsContinuationByte(char byte)
{
    return (static_cast<uint8_t>(byte) & 0xC0) == 0x80;
}

// The parser's cursor: shows the input as UTF-8, whatever its encoding and however its reads are cut.
class PXP_Reader
{
public:
    // What the cursor shows at the end of the data. This byte itself, a NUL and a byte that cannot be UTF-8
    // end the input too.
    static constexpr char kEnd = 0x1A;

    // Forgets the input. False when memory is short.
    bool Setup(size_t readSize);

    // Detects the encoding and puts the cursor on the first byte after any byte order mark.
    PXP_Error SetInput(PXP_InputStream& input);
    bool StartsWithDeclaration() const { return m_startsWithDeclaration; }
    PXP_Encoding GetEncoding() const { return m_encoding; }

    // Holds a declared name against what was detected. If that was undetermined, the name decides how the
    // input is read from the cursor on.
    PXP_Error SetEncoding(std::string_view declaredName);

    // The line of the cursor, from 1.
    uint32_t GetLine() const;

    char Current() const { return m_window.front(); }
    bool IsEnd() const { return Current() == kEnd; }

    // The bytes from the cursor on that are already in memory: at least one. Moving invalidates them.
    std::string_view Available() const { return m_window; }

    // Moves by no more than the available bytes.
    void Advance(size_t count = 1)
    {
        m_window.remove_prefix(count);
        if (m_window.empty())
            FillBuffer();
    }

    // Moves past the byte or text if it stands at the cursor. A text is passed as far as it matches.
    bool Accept(char byte);
    bool Accept(std::string_view text);

    // Returns whether there was any.
    bool SkipWhitespace();

    // Moves to the first of the given bytes; false when the input ends before.
    bool SkipTo(std::string_view stops);

private:
    enum class Utf8State { AfterAscii, AfterLead, AfterContinuation };

    size_t DetectEncoding(std::string_view firstBytes);
    bool SetupTranslater();
    void FillBuffer();
    void Show(std::string_view chunk);
    std::string_view Decode(std::string_view chunk);
    std::string_view CutAtNul(std::string_view text);
    std::string_view CutAtInvalidUtf8(std::string_view text);

    PXP_InputStream* m_input = nullptr;
    size_t m_readSize = 0;
    PXP_Buffer<char> m_raw;
    // The UTF-8 form of the raw bytes, where they need translating.
    PXP_Buffer<char> m_work;
    std::string_view m_window{&kEnd, 1};
    PXP_EncodeTranslater m_translater;
    PXP_Encoding m_encoding = PXP_ENCODING_UNDETERMINED;
    Utf8State m_utf8State = Utf8State::AfterAscii;
    // Line feeds up to the end of the window.
    uint32_t m_lineFeeds = 0;
    bool m_startsWithDeclaration = false;
    // Nothing follows the window.
    bool m_ended = true;
};

} // namespace zrcm
