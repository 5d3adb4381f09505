// The lexical side of MIME and HTTP headers.

#pragma once

#include "foundation/ZRTypes.h"

#include <optional>
#include <string>

namespace zrcm {

inline constexpr ZR_CONST_STR kMIMEModule = "ZRMIME";

inline constexpr std::string_view kCrLf = "\r\n";

// Words point into the text that they were cut from.
using ZRMIME_WORDS = std::vector<std::string_view>;

struct ZRMIMELine
{
    std::string text; // with its CR LF, and without zero bytes
    size_t next;      // the offset of what follows it
};

class CZRMIMEText
{
public:
    // The line that starts at the offset; nothing while it is incomplete. Only a CR LF outside double
    // quotes ends a line.
    static std::optional<ZRMIMELine> GetLine(std::string_view text, size_t offset);

    // Cuts the text at each delimiter; with `useQuoted`, not between double quotes. A word keeps its quotes
    // and its leading white space, loses its trailing white space, and is dropped when nothing is left.
    static ZRMIME_WORDS Split(std::string_view text, char delimiter, bool useQuoted = true);

    // The position of the first delimiter outside double quotes, or npos.
    static size_t FindUnquoted(std::string_view text, char delimiter);

    // Without the blanks and control characters at both ends.
    static std::string_view Trim(std::string_view text);

    // Written into a header, such a text would start a line of its own.
    static bool HasLineBreak(std::string_view text) { return text.find_first_of(kCrLf) != text.npos; }
};

} // namespace zrcm
