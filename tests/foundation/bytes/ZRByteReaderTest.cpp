#include "foundation/bytes/ZRByteReader.h"
#include "foundation/bytes/ZRByteWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace zrcm {
namespace {

TEST(ByteReader, ReadsWhatTheWriterLaidOutInEitherOrder)
{
    CZRByteWriter writer;
    writer.WriteU16(0);
    writer.WriteU32(0x01020304, ZRByteOrder::Little);
    writer.Write(1.0f);
    writer.WriteText("ab");
    writer.WriteZeros(1);
    writer.Patch<uint16_t>(0, 258);
    const ZRBytes bytes = writer.TakeBytes();
    ASSERT_EQ(bytes, (ZRBytes{1, 2, 4, 3, 2, 1, 0x3F, 0x80, 0, 0, 'a', 'b', 0}));

    CZRByteReader reader(bytes);
    EXPECT_EQ(reader.ReadU16(), 258);
    EXPECT_EQ(reader.ReadU32(ZRByteOrder::Little), 0x01020304u);
    EXPECT_EQ(reader.Read<float>(), 1.0f);
    EXPECT_EQ(ZRAsText(reader.TakeUntil(0)), "ab");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(reader.IsOk());
}

TEST(ByteReader, FailsForGoodOnAReadThatDoesNotFit)
{
    const std::pair<const char*, std::function<void(CZRByteReader&)>> overruns[] = {
        {"number", [](auto& reader) { EXPECT_EQ(reader.ReadU32(), 0u); }},
        {"count that wraps", [](auto& reader) { EXPECT_TRUE(reader.Take(SIZE_MAX).empty()); }},
        {"no terminator", [](auto& reader) { EXPECT_TRUE(reader.TakeUntil(0).empty()); }},
        {"nested value", [](auto& reader) { EXPECT_FALSE(reader.TakeReader(3).IsOk()); }},
        {"seek", [](auto& reader) { reader.Seek(4); }},
    };
    const ZRBytes bytes{1, 2, 3};
    for (const auto& [name, overrun] : overruns) {
        SCOPED_TRACE(name);
        CZRByteReader reader(bytes);
        reader.Skip(1);
        overrun(reader);
        reader.Seek(0);
        EXPECT_FALSE(reader.IsOk());
        EXPECT_EQ(reader.ReadU8(), 0);
    }
}

} // namespace
} // namespace zrcm
