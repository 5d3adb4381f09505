/*
 * Checks the binary layout of log records in both directions: built records against exact bytes,
 * and loaded bytes against the fields read from them. The reading methods give an empty result
 * when the record is of another kind or its data is too short. A packet holds one record at a
 * time, so Clear must come between two builds on the same object.
 */
#include "foundation/trace/ZRLogPacket.h"

#include "foundation/value/ZRDateTime.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

constexpr ZRLogOrigin kOrigin = {0x0807060504030201, 0x11, 0x22, "Mod", "F", 0x1234};

// Numbers are little-endian. The fixed head takes 16 bytes and the origin 8 + 4 + 2 + 2 = 16. The
// data is 11 bytes behind its own two-byte length, so the total is 32 + 2 + 11 = 45. Names in the
// origin have a one-byte length, texts in the data a two-byte length.
const ZRBytes kTraceRecord = {
    5,    0, 45, 0, 0,    0, 1,   2,   3, 4,   5,   6,   7,   8,   0,    0, // kind, length, time stamp, flags
    0x11, 0, 0,  0, 0x22, 0, 0,   0,   3, 'M', 'o', 'd', 1,   'F', 0x34, 0x12, // origin
    11,   0, 2,  9, 2,    0, 'f', 'n', 3, 0,   'm', 's', 'g',                  // data
};

TEST(LogPacket, WritesAndReadsATraceRecordByteForByte)
{
    CZRLogPacket built;
    ASSERT_TRUE(built.BuildRecord(kOrigin, {ZRTraceKind::Format, 9, "fn", "msg"}));
    // The packet already holds a record, so this build is refused and must leave the first one
    // unchanged for Detach.
    EXPECT_FALSE(built.BuildBareTextRecord("a second record"));
    EXPECT_EQ(built.Detach(), kTraceRecord);

    CZRLogPacket packet;
    ASSERT_TRUE(packet.LoadCopy(kTraceRecord));
    EXPECT_EQ(packet.GetTimeStamp().GetRawValue(), kOrigin.timeStamp);
    EXPECT_EQ(packet.GetThreadId(), kOrigin.threadId);
    EXPECT_EQ(packet.GetFileName(), "F");
    EXPECT_EQ(packet.GetLine(), kOrigin.line);
    const ZRLogTrace trace = packet.ReadTraceTexts().value();
    EXPECT_EQ(trace.kind, ZRTraceKind::Format);
    EXPECT_EQ(trace.level, 9);
    EXPECT_EQ(trace.block, "fn");
    EXPECT_EQ(trace.secondText, "msg");
    EXPECT_FALSE(packet.ReadStartRecord());
}

TEST(LogPacket, CarriesTheOtherKinds)
{
    CZRLogPacket packet;
    ASSERT_TRUE(packet.BuildStartRecord(kOrigin, {"first", "C:\\app.exe", "second", ""}));
    EXPECT_EQ(packet.ReadStartRecord().value().executablePath, "C:\\app.exe");
    EXPECT_EQ(packet.ReadStartRecord().value().secondText, "second");
    packet.Clear();
    ASSERT_TRUE(packet.BuildValueRecord(0xBEEF));
    EXPECT_EQ(packet.ReadValueRecord(), 0xBEEF);
    packet.Clear();
    ASSERT_TRUE(packet.BuildBareTextRecord("bare"));
    EXPECT_EQ(packet.ReadBareTextRecord(), "bare");
    EXPECT_FALSE(packet.ReadTextRecord());

    // With a kind and an origin but no data, the trace kind can still be read, while the text
    // cannot.
    const CZRLogPacket hollow(ZRLogKind::Trace, kOrigin);
    EXPECT_TRUE(hollow.ReadTraceKind());
    EXPECT_FALSE(hollow.ReadTraceText());
}

TEST(LogPacket, CutsHeaderTextsAndRefusesDataThatWouldWrapItsLength)
{
    // One character more than a 16-bit length can count; the view below is exactly the largest
    // that fits.
    const std::string text(65536, 'x');
    const std::string_view longest = std::string_view(text).substr(1);
    CZRLogPacket packet;
    EXPECT_FALSE(packet.BuildTextRecord(kOrigin, text));
    // The text alone would fit, but a trace puts further bytes before it, which takes the data
    // past 65535.
    EXPECT_FALSE(packet.BuildRecord(kOrigin, {ZRTraceKind::Message, 0, longest}));
    EXPECT_FALSE(packet.BuildRecord(kOrigin, {ZRTraceKind::Format, 0, "fn", ""}));
    EXPECT_FALSE(packet.BuildStartRecord(kOrigin, {longest.substr(0, 256), "app", "second", ""}));
    ASSERT_TRUE(packet.BuildTextRecord({.moduleName = text}, longest));
    // The module name is cut to 255. The other 30 bytes are 16 for the head, 8 for the two ids, 1
    // + 1 + 2 for name lengths and line, and 2 for the data length.
    EXPECT_EQ(packet.GetLength(), 30U + 255 + 65535);
}

TEST(LogPacket, RejectsRecordsWhoseLengthsDisagree)
{
    CZRLogPacket packet;
    // Starts at 6 so that the length field in bytes 2 to 5 is complete. The first load fails
    // because the field still says 45; the second has a matching field but lacks part of the
    // contents.
    for (uint8_t length = 6; length < kTraceRecord.size(); ++length) {
        ZRBytes cut(kTraceRecord.begin(), kTraceRecord.begin() + length);
        EXPECT_FALSE(packet.LoadCopy(cut)) << int{length};
        cut[2] = length;
        EXPECT_FALSE(packet.LoadAttach(cut)) << int{length};
        // A refused LoadAttach must leave the buffer with the caller.
        EXPECT_EQ(cut.size(), length);
    }

    ZRBytes overlongText = kTraceRecord;
    // Byte 40 is the low length byte of the second text. It now claims 4 characters where 3 are
    // left, so the block before it still reads but the pair does not.
    overlongText[40] = 4;
    ASSERT_TRUE(packet.LoadAttach(overlongText));
    EXPECT_TRUE(packet.ReadTraceBlock());
    EXPECT_FALSE(packet.ReadTraceTexts());
}

TEST(LogPacket, ARawRecordHasOnlyRawData)
{
    CZRLogPacket packet;
    // The 1 in byte 14 is the raw flag. Data then follows the 16-byte head directly, with no
    // origin, which is why the process id reads as 0.
    ASSERT_TRUE(
        packet.LoadCopy(ZRBytes{7, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 'd', 'a', 't', 'a'}));
    EXPECT_EQ(ZRAsText(packet.GetRawData()), "data");
    EXPECT_EQ(packet.GetProcessId(), 0U);
    // The raw flag decides where the data begins, so it cannot be changed on a loaded record,
    // whereas flag 15 can.
    EXPECT_FALSE(packet.SetFlag(CZRLogPacket::kRawFlag, false));
    EXPECT_TRUE(packet.SetFlag(15, true));
    EXPECT_TRUE(packet.IsRaw() && packet.IsFlagSet(15));
}

} // namespace
} // namespace zrcm
