/*
 * Checks the hand-written regular expressions in three ways: fixed pairs of pattern and text,
 * patterns that have to be refused, and a comparison with std::regex on random texts. A pattern is
 * compiled first, which may fail, and the compiled form is then asked whether it covers a whole
 * text.
 */
#include "foundation/text/ZRPattern.h"

#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <string>

namespace zrcm {
namespace {

// A pattern that does not compile gives false, just as a text that does not match.
bool Matches(std::string_view pattern, std::string_view text)
{
    const std::optional<CZRPattern> compiled = CZRPattern::Compile(pattern);
    return compiled && compiled->Matches(text);
}

TEST(Pattern, MatchesWholeTexts)
{
    struct Case
    {
        const char* pPattern;
        const char* pText;
        bool matches;
    };
    // Some rows need more than a first try. For (?:a|ab)(?:c|bcd)(d*) on abcd, a followed by c
    // fails, so bcd has to be tried next. (a|b){2}(?:c{1,2}){2} rejects bac because after ba at
    // least two c must follow. (a*)*b and (|a)+ repeat something that can be empty, which must
    // neither loop forever nor hide the match.
    constexpr Case kCases[] = {
        {"abc", "abc", true},
        {"abc", "abcd", false},
        {"abc", "ab", false},
        {"", "", true},
        {"", "a", false},
        {"a.c", "a-c", true},
        {"a.c", "a\nc", false},
        {R"(a\.c)", "a.c", true},
        {R"(a\.c)", "abc", false},
        {"[0-9A-Fa-f]+", "09afAF", true},
        {"[0-9A-Fa-f]+", "09ag", false},
        {"[^0-9]", "a", true},
        {"[^0-9]", "5", false},
        {"[-a]*", "-a-", true},
        {"[a-]", "-", true},
        {R"([\]x]+)", "]x]", true},
        {"(ab|cd)e", "cde", true},
        {"(ab|cd)e", "abcde", false},
        {"a|b|", "", true},
        {"(?:a|ab)(?:c|bcd)(d*)", "abcd", true},
        {"a?b", "b", true},
        {"a*", "", true},
        {"a+", "", false},
        {"a{3}", "aaa", true},
        {"a{3}", "aa", false},
        {"a{3}", "aaaa", false},
        {"a{2,}", "aaaaa", true},
        {"a{2,}", "a", false},
        {"a{0,2}b", "aab", true},
        {"a{0,2}b", "aaab", false},
        {"a{1,2}?b", "ab", true},
        {"(a|b){2}(?:c{1,2}){2}", "bacccc", true},
        {"(a|b){2}(?:c{1,2}){2}", "bac", false},
        {"(a*)*b", "aaab", true},
        {"(a*)*b", "aaac", false},
        {"(|a)+", "aaa", true},
    };
    for (const auto& [pPattern, pText, matches] : kCases)
        EXPECT_EQ(Matches(pPattern, pText), matches) << pPattern << " on " << pText;
}

TEST(Pattern, RefusesWhatItCannotRead)
{
    // Besides broken syntax this holds valid expressions that are not supported, such as
    // look-ahead, anchors and \d, as well as repeats that are too large. The last one has modest
    // counts, but nested they multiply to 50 * 50 * 50 = 125000 copies of a.
    for (const char* pPattern :
         {"(", "a)", "(?=a)", "[a", "[b-a]", "*a", "a**", "a{", "a{x}", "a{2,1}", "a{1,2", "a{1001}",
          "a{1,5000}", R"(\d)", "\\", "^a", "a$", "{2}", "(((a{50}){50}){50})"})
        EXPECT_FALSE(CZRPattern::Compile(pPattern).has_value()) << pPattern;
    // Depth is limited too: 100 nested groups are refused, while 60 must still compile.
    EXPECT_FALSE(CZRPattern::Compile(std::string(100, '(') + "a" + std::string(100, ')')).has_value());
    EXPECT_TRUE(CZRPattern::Compile(std::string(60, '(') + "a" + std::string(60, ')')).has_value());
}

// Texts drawn from the bytes that addresses are made of, against the run time's own matcher.
TEST(Pattern, AgreesWithTheStandardMatcher)
{
    constexpr const char* kPatterns[] = {
        R"(((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])\.){3}(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9]))",
        R"((?:(?:[0-9A-Fa-f]{1,4}:){0,3}[0-9A-Fa-f]{1,4})?::(?:[0-9A-Fa-f]{1,4}:){0,2}[0-9A-Fa-f]{0,4})",
        R"(([0-9a-f]+|:)*(\.[0-9])?)",
    };
    constexpr const char* kPieces[] = {"0",  "1",    "9",     "25", "255", "256", "199", "a",
                                       "fF", "ffff", "12345", ".",  ":",   "::",  "G"};
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    size_t matched = 0;
    for (const char* pPattern : kPatterns) {
        // Only the yes or no is compared, so the standard matcher need not record groups.
        const std::regex standard(pPattern, std::regex::nosubs);
        const std::optional<CZRPattern> ours = CZRPattern::Compile(pPattern);
        // Has to stop the test, since the loop below dereferences the result.
        ASSERT_TRUE(ours.has_value()) << pPattern;
        for (int round = 0; round < 5000; ++round) {
            std::string text;
            // Joins 0 to 9 pieces, so the empty text turns up as well. Whole pieces such as 255 or
            // :: make matches far likelier than single random bytes would.
            for (size_t count = std::uniform_int_distribution<size_t>(0, 9)(random); count > 0; --count)
                text += kPieces[std::uniform_int_distribution<size_t>(0, std::size(kPieces) - 1)(random)];
            const bool matches = std::regex_match(text, standard);
            ASSERT_EQ(ours->Matches(text), matches) << pPattern << " on " << text;
            matched += matches ? 1 : 0;
        }
    }
    // Enough of the texts match for the comparison to mean something.
    EXPECT_GT(matched, 300U);
}

} // namespace
} // namespace zrcm
