/*
 * Checks that CZRStringStream reads and appends without a call to Open, and that opening it
 * rewinds and, in two modes, empties it.
 */
#include "foundation/stream/ZRStringStream.h"

#include "foundation/stream/StreamText.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

using namespace std::string_view_literals;
using test::ReadText;

TEST(StringStream, ReadsFromItsPositionAndAppendsTextWithoutBeingOpen)
{
    CZRStringStream stream("abc");
    EXPECT_EQ(ReadText(stream, 2), "ab");
    // The text ends at its NUL, so only "d" is added after the unread "c".
    stream.WriteText("d\0dropped"sv);
    EXPECT_EQ(ReadText(stream, 9), "cd");

    // A position at or beyond the end is accepted and simply reads nothing.
    for (const ZR_SIZE_T position : {4U, 10U, 0x80000000U, 0xFFFFFFFFU}) {
        stream.Seek(position);
        EXPECT_EQ(ReadText(stream, 9), "") << position;
    }
}

TEST(StringStream, OpenRewindsAndOnlyTheDiscardingModesEmpty)
{
    // 9 is no known mode, yet it rewinds and keeps the content.
    for (const uint32_t mode : {0U, 1U, 2U, 3U, 4U, 9U}) {
        CZRStringStream stream("abc");
        stream.Seek(2);
        stream.Open(static_cast<ZR_OPEN_MODE>(mode));
        EXPECT_EQ(ReadText(stream, 9), mode == 1 || mode == 4 ? "" : "abc") << mode;
    }
}

} // namespace
} // namespace zrcm
