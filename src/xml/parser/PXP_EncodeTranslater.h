#pragma once

#include "xml/parser/PXP_Buffer.h"
#include "xml/parser/PXP_Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zrcm {

// The UTF-8 form of a code point.
PXP_ShortText<4> PXP_EncodeUtf8(char32_t codePoint);

// Turns UTF-16, Shift_JIS or EUC-JP into UTF-8, a chunk at a time. A character cut by the end of a chunk is
// carried over, so the result does not depend on where the chunks end.
class PXP_EncodeTranslater
{
public:
    // Stands for whatever has no mapping; translation never fails.
    static constexpr char16_t kUnmapped = 0xFFFE;

    // The room that a chunk can need: three bytes for each of its own, and for what is carried over.
    static constexpr size_t MaxOutputSize(size_t chunkSize) { return 3 * (chunkSize + 2); }

    // Starts a new input. Any encoding other than those above gives no output.
    void SetEncoding(PXP_Encoding encoding);

    // Both append to the output. Finish marks a character that the end of the input has cut; a lone byte of
    // UTF-16 is dropped.
    void Translate(std::span<const uint8_t> chunk, PXP_Buffer<char>& output);
    void Finish(PXP_Buffer<char>& output);

    // A code is one byte, or the lead byte times 256 plus the trail byte.
    static char16_t SjisToUnicode(uint16_t code);
    static uint16_t EucJpToSjis(uint16_t code);

private:
    // These take one byte, and give a unit when it completes one.
    std::optional<char16_t> ToUtf16(uint8_t byte);
    std::optional<char16_t> Utf16LEToUtf16(uint8_t byte);
    std::optional<char16_t> Utf16BEToUtf16(uint8_t byte);
    std::optional<char16_t> SjisToUtf16(uint8_t byte);
    std::optional<char16_t> EucJpToUtf16(uint8_t byte);
    std::optional<uint32_t> Collect(uint8_t byte, size_t characterSize);

    void Utf16ToUtf8(char16_t unit, PXP_Buffer<char>& output);

    PXP_Encoding m_encoding = PXP_ENCODING_UTF8;
    // The bytes of the character being collected, and how many are still to come.
    uint32_t m_code = 0;
    size_t m_missingBytes = 0;
    char16_t m_highSurrogate = 0;
};

} // namespace zrcm
