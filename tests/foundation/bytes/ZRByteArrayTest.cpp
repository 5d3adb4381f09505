#include "foundation/bytes/ZRByteArray.h"

#include "foundation/stream/ZRMemoryStream.h"
#include "support/Failures.h"

#include <functional>

namespace zrcm {
namespace {

using namespace std::string_view_literals;
using test::Raises;

std::string_view TextOf(const CZRByteArray& array)
{
    return ZRAsText(array.Bytes());
}

TEST(ByteArray, AllocatesForItsFirstWriteAndNeverGrows)
{
    CZRByteArray array;
    array.Append(ZRAsBytes("hello"));
    EXPECT_EQ(array.GetCapacity(), 5);
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { array.Append(ZRAsBytes("!")); }));
    EXPECT_EQ(TextOf(array), "hello");

    array.Allocate(5);
    EXPECT_EQ(TextOf(array), "hello");
    array.Allocate(0);
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { array.Append(ZRAsBytes("!")); }));
}

TEST(ByteArray, AGapBeforeAWriteReadsAsZeros)
{
    CZRByteArray array;
    array.Allocate(16);
    array.Write(4, ZRAsBytes("cd"));
    array.Write(0, ZRAsBytes("ab"));
    EXPECT_EQ(TextOf(array), "ab\0\0cd"sv);
    EXPECT_EQ(array.StringLength(0), 2);
    EXPECT_EQ(array.StringLength(5), 1);
    EXPECT_EQ(array.StringLength(-1) + array.StringLength(6), 0);

    uint8_t tail[2] = {};
    array.Read(4, tail, -1);
    EXPECT_EQ(ZRAsText(tail), "cd");
    EXPECT_TRUE(array.GetBuffer(6, 0).empty());

    array.Zero();
    array.Write(1, ZRAsBytes("x"));
    EXPECT_EQ(TextOf(array), "\0x"sv);
}

TEST(ByteArray, RefusesEveryRangeOutsideItself)
{
    CZRByteArray array;
    array.Allocate(8);
    array.Append(ZRAsBytes("abcd"));
    uint8_t buffer[8] = {};

    const std::pair<const char*, std::function<void()>> calls[] = {
        {"view past the length", [&] { array.GetBuffer(2, 3); }},
        {"view before the start", [&] { array.GetBuffer(-1, 1); }},
        {"view whose end overflows", [&] { array.GetBuffer(INT32_MAX, 2); }},
        {"rest from past the end", [&] { array.Read(5, buffer, -1); }},
        {"read into null", [&] { array.Read(0, nullptr, 0); }},
        {"read without storage", [&] { CZRByteArray().Read(0, buffer, 1); }},
        {"write past the capacity", [&] { array.Write(1, buffer); }},
        {"write before the start", [&] { array.Write(-1, buffer, 1); }},
        {"write whose end overflows", [&] { array.Write(INT32_MAX, buffer, 2); }},
        {"write of a negative count", [&] { array.Write(0, buffer, -1); }},
        {"write from null", [&] { array.Append(nullptr, 0); }},
        {"length past the capacity", [&] { array.SetLength(9); }},
        {"negative length", [&] { array.SetLength(-1); }},
        {"negative capacity", [&] { array.Allocate(-1); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_TRUE(Raises<EZRInvalidParamException>(call)) << name;
        EXPECT_EQ(TextOf(array), "abcd") << name;
    }
}

TEST(ByteArray, ACopyHasTheWholeStorage)
{
    CZRByteArray array;
    array.Allocate(10);
    array.Append(ZRAsBytes("abcd"));
    array.SetLength(3);

    CZRByteArray copy(array);
    EXPECT_TRUE(copy.Equals(array));
    EXPECT_EQ(copy.GetCapacity(), 10);
    copy.SetLength(4);
    EXPECT_EQ(TextOf(copy), "abcd");
    EXPECT_FALSE(copy.Equals(array));
    copy = CZRByteArray();
    EXPECT_EQ(copy.GetData(), nullptr);
}

TEST(ByteArray, EqualsNothingWithoutStorage)
{
    CZRByteArray left;
    CZRByteArray right;
    EXPECT_FALSE(left.Equals(right));
    left.Allocate(0);
    EXPECT_FALSE(left.Equals(right));
    right.Allocate(4);
    EXPECT_TRUE(left.Equals(right));
}

TEST(ByteArray, LoadsAStreamAndLeavesItOpenOrClosed)
{
    CZRMemoryStream stream(ZRAsBytes("abcd"));
    stream.Close();
    CZRByteArray array;
    array.ReadStream(stream);
    EXPECT_EQ(TextOf(array), "abcd");
    EXPECT_FALSE(stream.IsOpen());

    stream.Open(ZR_OPEN_READ);
    stream.Seek(1);
    array.ReadStream(stream);
    EXPECT_EQ(TextOf(array), "bcd");
    EXPECT_TRUE(stream.IsOpen());

    CZRMemoryStream neverWritten;
    array.ReadStream(neverWritten);
    EXPECT_EQ(array.GetLength(), 0);
}

} // namespace
} // namespace zrcm
