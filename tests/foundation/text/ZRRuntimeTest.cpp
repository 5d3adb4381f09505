/*
 * Checks the replacements for C run-time calls at their edges: null pointers, buffers that are too
 * small and numbers that are too large.
 */
#include "foundation/text/ZRRuntime.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

TEST(Runtime, TakesNullAndEmptyRanges)
{
    EXPECT_EQ(ZRStrLen(nullptr) + ZRWcsLen(nullptr), 0U);
    EXPECT_EQ(ZRMemCpy(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(ZRMemCmp(nullptr, nullptr, 0), 0);
    // Bytes compare as unsigned: F0 is 240 and a is 97. As a signed char, F0 would come first.
    EXPECT_EQ(ZRMemCmp("\xF0", "a", 1), 1);
    EXPECT_EQ(ZRStrLenByEncoding(u"abc", ZREncoding::Utf16LE), 3U);
}

TEST(Runtime, NeverWritesPastTheBuffer)
{
    char buffer[9];
    // Returns the full length of 10, although nine bytes hold only eight characters and the
    // closing zero.
    EXPECT_EQ(ZRSprintf(buffer, "%s-%d", "abcdef", 123), 10);
    EXPECT_STREQ(buffer, "abcdef-1");
    EXPECT_STREQ(ZRIToA(-1, buffer, 16), "ffffffff");
    EXPECT_STREQ(ZRIToA(-1, buffer, 10), "-1");
    // 32 binary digits do not fit, and the result is then empty, not cut short.
    EXPECT_STREQ(ZRIToA(-1, buffer, 2), "");
}

TEST(Runtime, ReadsALeadingNumberOf32Bits)
{
    EXPECT_EQ(ZRAtoL(" -012x"), -12);
    EXPECT_EQ(ZRAtoL("3000000000"), INT32_MAX);
}

} // namespace
} // namespace zrcm
