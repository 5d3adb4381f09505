#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zrcm {

// A compiled regular expression in the syntax of the address patterns: literal bytes, "\" before a mark for
// the mark itself, ".", bracket classes with ranges and "^", groups "(" and "(?:", "|", and the repetitions
// "?", "*", "+", "{n}", "{n,}" and "{n,m}". It matches a whole text or not, in time and memory that grow with
// the pattern times the text, and asks nothing of the run time's locale or threads.
class CZRPattern
{
public:
    // Empty for a pattern that is malformed, uses other syntax, or is too big.
    static std::optional<CZRPattern> Compile(std::string_view pattern);

    bool Matches(std::string_view text) const;

private:
    using ByteSet = std::bitset<256>;

    enum class Op : uint8_t {
        Byte,  // Takes one byte of the set `argument`.
        Fork,  // Goes on at the next step and at `argument`.
        Jump,  // Goes on at `argument`.
        Accept // Matches where the text ends.
    };

    struct Step
    {
        Op op;
        uint32_t argument;
    };

    struct Node;
    class Parser;
    void Emit(const Node& node);
    void EmitRepeat(const Node& node);
    // Appends a step and gives its index; Here is the index of the next.
    uint32_t Append(Op op, uint32_t argument = 0);
    uint32_t Here() const;

    std::vector<ByteSet> m_sets;
    std::vector<Step> m_steps;
};

} // namespace zrcm
