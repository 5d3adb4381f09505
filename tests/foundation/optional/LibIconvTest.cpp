/*
 * Checks text conversion through the iconv library, for each charset in the table and for one
 * whose output carries a shift state.
 */
#include "foundation/text/ZRLibIconv.h"

#include "foundation/text/ZRCharsets.h"
#include "foundation/text/ZRString.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

TEST(LibIconv, KnowsEverySetInTheTable)
{
    ASSERT_NE(CZRLibIconv::Find(), nullptr);
    for (const platform::Charset& charset : ZRGetCharsets())
        EXPECT_EQ(CZRString("a1").ConvertTo(charset.name, false).ConvertTo(ZREncoding::Utf8), "a1")
            << charset.name;
}

TEST(LibIconv, EndsAStatefulTargetInItsInitialState)
{
    // ESC $ B selects the two-byte set, and the closing ESC ( B returns to ASCII, as ISO-2022-JP
    // requires at the end of a text.
    EXPECT_EQ(CZRString("日").ConvertTo("ISO-2022-JP"), "\x1B$BF|\x1B(B");
}

} // namespace
} // namespace zrcm
