#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

namespace zrcm {

// The number that the whole text writes in decimal, or nothing. Blanks, a '+', any other character, and a
// number that the type cannot hold all give nothing, so that no text is read as a number it does not say.
template <std::integral Number>
std::optional<Number> ZRReadDecimal(std::string_view text)
{
    Number number = 0;
    const char* pEnd = text.data() + text.size();
    const auto [pStop, error] = std::from_chars(text.data(), pEnd, number);
    return error == std::errc() && pStop == pEnd ? std::optional(number) : std::nullopt;
}

// The same, written plainly: without a leading zero, as the arcs of a dotted OID and the numbers of an IPv4
// address are, where "06" would go out as 6 and so not as written.
template <std::integral Number>
std::optional<Number> ZRReadPlainDecimal(std::string_view text)
{
    if (text.size() > 1 && text.front() == '0')
        return std::nullopt;
    return ZRReadDecimal<Number>(text);
}

} // namespace zrcm
