/*
 * Checks a date and time value in its text, binary, raw and time_t forms, then its ordering and
 * its arithmetic. Most tests build values with At and compare whole values, so a wrong offset or
 * leftover milliseconds show up as well. The LocalTime tests depend on the time zone of the
 * process, and therefore take their limits from FromTimeT instead of fixed texts.
 */
#include "foundation/value/ZRDateTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace zrcm {
namespace {

CZRDateTime At(std::string_view text)
{
    CZRDateTime value;
    // A refused text is reported but does not stop the test, which goes on with the zero value.
    EXPECT_TRUE(value.Parse(text)) << text;
    return value;
}

ZRBytes BinaryOf(const CZRDateTime& value)
{
    // Named, so that both iterators below come from one array that is still alive.
    const CZRByteArray array = value.ToBinary();
    return {array.Bytes().begin(), array.Bytes().end()};
}

TEST(DateTime, StartsAtZero)
{
    EXPECT_EQ(CZRDateTime().ToString(), "00/00/00 00:00:00");
    EXPECT_EQ(BinaryOf(CZRDateTime()), ZRBytes(8));
    EXPECT_EQ(CZRDateTime().ToTimeT(), 0);
}

TEST(DateTime, ReadsEachTextFormWhateverItHeldBefore)
{
    // Only the range of a day is checked, not the length of the month, so 31 February passes.
    // ToString leaves out milliseconds even when they were read.
    const std::pair<const char*, const char*> cases[] = {
        {"12:34", "12:34"},
        {"2014/12/12 10:20:30", "2014/12/12 10:20:30"},
        {"2014/02/31 00:00:00.999", "2014/02/31 00:00:00"},
        {"2014/12/12 10:20:30-05:30", "2014/12/12 10:20:30-05:30"},
        {"2014/12/12 10:20:30.456+13:00", "2014/12/12 10:20:30+13:00"},
        // Malformed offsets are ignored.
        {"2014/12/12 10:20:30+14:00", "2014/12/12 10:20:30"},
        {"2014/12/12 10:20:30 +0900", "2014/12/12 10:20:30"},
    };
    for (const auto& [text, written] : cases) {
        CZRDateTime value;
        // Both settings are made beforehand, so a parse that failed to reset them would show in
        // the written text.
        value.SetTimeOnly(true);
        value.SetUtcOffset(60);
        EXPECT_TRUE(value.Parse(text)) << text;
        EXPECT_EQ(value.ToString(), written);
    }
    EXPECT_EQ(At("2014/12/12 10:20:30.045").GetTimeTextMs(), "10:20:30.045");
    // Year, month, day, hour and minute fill the upper six bytes. The lower two hold seconds and
    // milliseconds as one number: 30 * 1000 + 456 = 30456.
    EXPECT_EQ(At("2014/12/12 10:20:30.456").GetRawValue(), 0x07DE'0C'0C'0A'14'0000U + 30456);
}

TEST(DateTime, KeepsItsValueWhenAFormIsRefused)
{
    const CZRDateTime before = At("2000/01/02 03:04:05+06:00");
    CZRDateTime value = before;
    // The limits are a year from 1970, a month and a day from 1, and seconds up to 59. The offset
    // +0900 is refused here but ignored after a blank in the test above.
    for (const char* pText :
         {"", "24:00", "12:3x", "1969/12/31 23:59:59", "2014/13/01 00:00:00", "2014/12/00 00:00:00",
          "2014/12/12 23:59:60", "2014/12/12 10:20:30,456", "abcd/12/12 10:20:30", "2014-12-12 10:20:30",
          "2014/12/12 10:20:30+13:30", "2014/12/12 10:20:30+0900", "2014/12/12 10:20:30.4x6"})
        EXPECT_FALSE(value.Parse(pText)) << pText;
    // The length is given explicitly, so the parser sees the null character inside the text and
    // must not stop at it.
    EXPECT_FALSE(value.Parse({"1\0:30", 5}));

    // Valid lengths are 2, 8 and 11 bytes. These rows fail for no bytes, hour 24, the year 0x07B1
    // = 1969, a tenth of 10, a sign without an offset, a blank as sign, and an offset of -12:30.
    const ZRBytes refused[] = {
        {},
        {24, 0},
        {0x07, 0xB1, 1, 1, 0, 0, 0, 0},
        {0x07, 0xDE, 1, 1, 0, 0, 0, 10},
        {0x07, 0xDE, 1, 1, 0, 0, 0, 0, '+'},
        {0x07, 0xDE, 1, 1, 0, 0, 0, 0, ' ', 9, 0},
        {0x07, 0xDE, 1, 1, 0, 0, 0, 0, '-', 12, 30},
    };
    for (const ZRBytes& bytes : refused)
        EXPECT_FALSE(value.FromBinary(bytes)) << testing::PrintToString(bytes);
    EXPECT_EQ(value, before);
}

TEST(DateTime, ConvertsToAndFromDateAndTime)
{
    // The eighth byte counts tenths of a second, so 30.400 gives 4 and survives the way back.
    // Finer milliseconds would be lost.
    const std::pair<const char*, ZRBytes> cases[] = {
        {"1992/05/26 13:30:15-04:00", {0x07, 0xC8, 5, 26, 13, 30, 15, 0, '-', 4, 0}}, // From RFC 2579.
        {"12:34", {12, 34}},
        {"2014/12/12 10:20:30.400", {0x07, 0xDE, 12, 12, 10, 20, 30, 4}},
    };
    CZRDateTime value;
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(BinaryOf(At(text)), bytes) << text;
        EXPECT_TRUE(value.FromBinary(bytes)) << text;
        EXPECT_EQ(value, At(text)) << text;
    }
}

TEST(DateTime, SettingATimeFieldClearsTheMilliseconds)
{
    CZRDateTime value = At("2014/12/12 10:20:30.456");
    value.SetMonth(1);
    EXPECT_EQ(value, At("2014/01/12 10:20:30.456"));
    // Changing the month kept .456, but changing the hour drops it.
    value.SetHour(5);
    EXPECT_EQ(value, At("2014/01/12 05:20:30"));
}

TEST(DateTime, OrdersByClockReadingAndEquatesWithTheFlags)
{
    // The offset plays no part in the order: 11:00+09:00 is the earlier moment, yet it counts as
    // greater because its clock shows more.
    EXPECT_GT(At("2014/12/12 11:00:00+09:00"), At("2014/12/12 10:00:00+00:00"));
    EXPECT_NE(At("2014/12/12 10:00:00"), At("2014/12/12 10:00:00+00:00"));

    const CZRDateTime full = At("1970/01/01 12:34:00");
    CZRDateTime timeOnly = At("12:34");
    // Equals ignores the mark for a time without a date, while == takes it into account.
    EXPECT_TRUE(full.Equals(timeOnly));
    EXPECT_NE(full, timeOnly);
    // An offset has no effect on a value that holds only a time.
    timeOnly.SetUtcOffset(60);
    EXPECT_EQ(timeOnly, At("12:34"));
}

// CTest runs the LocalTime tests a second time in a zone with daylight saving.
TEST(LocalTime, ArithmeticKeepsTheClockReadingInEverySeason)
{
    // Where summer time applies, one of these months has it and the other does not, so a wrong
    // offset would move the clock by an hour.
    for (const CZRString month : {"2014/01/", "2014/07/"}) {
        CZRDateTime value = At(month + "15 23:59:30.456");
        value.AddSeconds(0);
        EXPECT_EQ(value.ToString(), month + "15 23:59:30");
        value.AddSeconds(45);
        value.AddDays(-3);
        // 23:59:30 plus 45 seconds is 00:00:15 on the 16th, and three days less is the 13th. The
        // milliseconds are gone after the arithmetic.
        EXPECT_EQ(value, At(month + "13 00:00:15"));
        EXPECT_EQ(value.DiffSeconds(At(month + "13 00:01:15")), -60);
    }
}

TEST(LocalTime, StopsAtTheStartOf1970AndClearsWhatItCannotHold)
{
    CZRDateTime start;
    // The local clock reading of this moment differs between zones, so it cannot be written as a
    // fixed text.
    start.FromTimeT(0);
    CZRDateTime value = At("2014/12/12 10:00:00");
    value.AddDays(INT32_MIN);
    EXPECT_EQ(value, start);

    value = At("2014/12/12 10:00:00");
    // This lands millions of years ahead, beyond the 16-bit year, so the value becomes zero
    // instead of stopping at a limit.
    value.AddDays(INT32_MAX);
    EXPECT_EQ(value.GetRawValue(), 0U);
}

TEST(LocalTime, NowAgreesWithTheSystemClock)
{
    const int64_t before = std::time(nullptr);
    CZRDateTime now;
    now.SetNow();
    // time() may lag the precise clock by a tick.
    const int64_t after = std::time(nullptr) + 1;

    CZRDateTime earliest;
    CZRDateTime latest;
    earliest.FromTimeT(before);
    // Times from time_t have whole seconds while now has milliseconds, so the upper limit lies one
    // second later and is excluded.
    latest.FromTimeT(after + 1);
    EXPECT_TRUE(earliest <= now && now < latest) << now.ToString().View();
}

} // namespace
} // namespace zrcm
