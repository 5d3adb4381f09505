#include "modules/webservice/mime/ZRMIMEText.h"

#include <algorithm>

namespace zrcm {
namespace {

bool IsWhiteSpace(char character)
{
    return static_cast<uint8_t>(character) <= ' ' || character == '\x7F';
}

std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<ZRMIMELine> CZRMIMEText::GetLine(std::string_view text, size_t offset)
{
    for (size_t next = offset; next < text.size();) {
        const size_t cr = FindUnquoted(text.substr(next), '\r');
        if (cr == text.npos)
            break;
        // Whatever follows a CR is part of the line, and has no meaning of its own.
        next += cr + kCrLf.size();
        if (next <= text.size() && text[next - 1] == '\n') {
            ZRMIMELine line{std::string(text.substr(offset, next - offset)), next};
            std::erase(line.text, '\0');
            return line;
        }
    }
    return std::nullopt;
}

ZRMIME_WORDS CZRMIMEText::Split(std::string_view text, char delimiter, bool useQuoted)
{
    ZRMIME_WORDS words;
    while (!text.empty()) {
        const size_t end = useQuoted ? FindUnquoted(text, delimiter) : text.find(delimiter);
        if (const std::string_view word = TrimRight(text.substr(0, end)); !word.empty())
            words.push_back(word);
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
    }
    return words;
}

size_t CZRMIMEText::FindUnquoted(std::string_view text, char delimiter)
{
    bool quoted = false;
    for (size_t position = 0; position < text.size(); ++position) {
        if (text[position] == '"')
            quoted = !quoted;
        else if (text[position] == delimiter && !quoted)
            return position;
    }
    return text.npos;
}

std::string_view CZRMIMEText::Trim(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    return TrimRight(text);
}

} // namespace zrcm
