/*
 * Checks CZRMemoryStream: which operations each mode allows, how the read position behaves and how
 * the buffer grows. Writing appends to the content, while reading follows a position of its own
 * that Open and Seek set. A closed stream and a refused operation fail with different exception
 * types, both naming the path "Memory" and the code 0.
 */
#include "foundation/stream/ZRMemoryStream.h"

#include "foundation/stream/StreamText.h"
#include "support/Failures.h"

namespace zrcm {
namespace {

using test::FailureText;
using test::Raises;
using test::ReadText;

constexpr auto kNotOpen = "EZROpenException: File path=Memory: System ErrorCode=0";
constexpr auto kRefused = "EZRIOException: File Path=Memory: System ErrorCode=0";

TEST(MemoryStream, EachModeAllowsItsOperationsAndKeepsOrDiscardsTheContent)
{
    const struct
    {
        ZR_OPEN_MODE mode;
        bool reads;
        std::string_view afterWrite;
    } rows[] = {
        {ZR_OPEN_READ, true, "old"},
        {ZR_OPEN_WRITE, false, "new"},
        {ZR_OPEN_APPEND, false, "oldnew"},
        {ZR_OPEN_READWRITE, true, "oldnew"},
        {ZR_OPEN_READWRITE_CREATE, true, "new"},
    };
    for (const auto& [mode, reads, afterWrite] : rows) {
        SCOPED_TRACE(mode);
        CZRMemoryStream stream(ZRAsBytes("old"));
        // Moves the read position, so that reading the whole content later shows that Open has
        // rewound it.
        ReadText(stream, 2);
        stream.Close();
        stream.Open(mode);

        EXPECT_EQ(FailureText([&] { stream.WriteText("new"); }), mode == ZR_OPEN_READ ? kRefused : "");
        EXPECT_EQ(ZRAsText(stream.GetBytes()), afterWrite);
        std::string read;
        EXPECT_EQ(FailureText([&] { read = ReadText(stream, 10); }), reads ? "" : kRefused);
        EXPECT_EQ(read, reads ? afterWrite : "");
        EXPECT_EQ(FailureText([&] { stream.Seek(0); }), reads ? "" : kRefused);
    }
}

TEST(MemoryStream, RefusesUseWhileClosedAndUnknownModes)
{
    CZRMemoryStream stream(ZRAsBytes("abc"));
    EXPECT_EQ(FailureText([&] { stream.Open(static_cast<ZR_OPEN_MODE>(5)); }), kNotOpen);
    // The refused mode has left the stream as it was, open and at its start.
    EXPECT_EQ(ReadText(stream, 3), "abc");

    stream.Clear();
    EXPECT_EQ(stream.GetSize(), 0U);
    EXPECT_EQ(FailureText([&] { stream.WriteText("x"); }), kNotOpen);
    EXPECT_EQ(FailureText([&] { ReadText(stream, 1); }), kNotOpen);
    EXPECT_EQ(FailureText([&] { stream.Seek(0); }), kNotOpen);
}

TEST(MemoryStream, CanBeRewoundButNotReadBeforeItsFirstWrite)
{
    CZRMemoryStream stream;
    stream.Open(ZR_OPEN_READWRITE);
    stream.Seek(0);
    // Seek(0) is accepted on the empty stream, but even a read of no bytes is refused until
    // something is written.
    EXPECT_EQ(FailureText([&] { ReadText(stream, 0); }), kRefused);
}

TEST(MemoryStream, LosesItsPositionOnlyByReadingPastTheEnd)
{
    CZRMemoryStream stream(ZRAsBytes("ab"));
    // This read stops exactly at the end and keeps its position, so "cd" written afterwards comes
    // next. Asking for 3 with 2 left runs past the end and loses the position, so "ef" stays
    // unread until a Seek.
    EXPECT_EQ(ReadText(stream, 2), "ab");
    stream.WriteText("cd");
    EXPECT_EQ(ReadText(stream, 3), "cd");
    stream.WriteText("ef");
    EXPECT_EQ(ReadText(stream, 2), "");

    stream.Seek(3);
    EXPECT_EQ(ReadText(stream, 3), "def");
    // The end, 6 for six bytes, is a valid position; one further is not.
    stream.Seek(6);
    EXPECT_TRUE(Raises<EZRIOException>([&] { stream.Seek(7); }));
    EXPECT_TRUE(Raises<EZRIOException>([&] { stream.Seek(0x80000000); }));
}

TEST(MemoryStream, GrantsRoomInBlocks)
{
    CZRMemoryStream stream(ZRBytes(300));
    // The buffer is full at 300 and grows by one block: 300 + 256 = 556.
    stream.Write(ZRBytes(10));
    EXPECT_EQ(stream.GetSize(), 310U);
    EXPECT_EQ(stream.GetCapacity(), 556U);

    stream.SetBlockSize(50);
    // Drops the earlier 310 bytes: the next 1000 fit without growth, and one more byte adds a
    // block of 50.
    stream.Allocate(1000);
    stream.Write(ZRBytes(1000));
    EXPECT_EQ(stream.GetCapacity(), 1000U);
    stream.WriteText("x");
    EXPECT_EQ(stream.GetCapacity(), 1050U);
    EXPECT_EQ(ReadText(stream, 1), "") << "Allocate sets no read position";
    EXPECT_TRUE(Raises<EZRIOException>([&] { stream.Allocate(kMaxStreamSize + 1); }));
}

} // namespace
} // namespace zrcm
