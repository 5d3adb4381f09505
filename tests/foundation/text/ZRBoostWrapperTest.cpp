/*
 * Checks the matcher behind RegexMatch: a pattern has to cover the whole text, and overlong texts
 * or unreadable patterns give false.
 */
#include "foundation/text/ZRBoostWrapper.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

TEST(BuiltInRegex, MatchesTheWholeText)
{
    constexpr std::string_view kPattern = R"((?:[0-9A-Fa-f]{1,4}\.){2}(x|yz))";
    EXPECT_TRUE(CZRBoostWrapper::RegexMatch(kPattern, "1.aB.yz"));
    // Each text breaks one thing: nothing at all, an unfinished ending, a leading blank, a
    // trailing letter, a wrong separator.
    for (const char* pText : {"", "1.aB.y", " 1.aB.x", "1.aB.xx", "1:aB.x"})
        EXPECT_FALSE(CZRBoostWrapper::RegexMatch(kPattern, pText)) << pText;
}

TEST(BuiltInRegex, RefusesLongTextsAndMalformedPatterns)
{
    EXPECT_TRUE(CZRBoostWrapper::RegexMatch("a*", std::string(64, 'a')));
    EXPECT_FALSE(CZRBoostWrapper::RegexMatch("a*", std::string(65, 'a')));
    EXPECT_FALSE(CZRBoostWrapper::RegexMatch("(", "("));
}

} // namespace
} // namespace zrcm
