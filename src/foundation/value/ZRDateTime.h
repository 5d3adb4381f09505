#pragma once

#include "foundation/bytes/ZRByteArray.h"
#include "foundation/text/ZRString.h"
#include "platform/Calendar.h"

#include <compare>

namespace zrcm {

// A local date and time to the millisecond, or an hour and minute alone. An offset from UTC is only a label
// carried beside the fields: nothing shifts by it. The setters check no ranges; the readers of text and
// binary forms do.
class CZRDateTime
{
public:
    struct Date
    {
        uint32_t year;
        uint32_t month;
        uint32_t day;
    };

    struct Time
    {
        uint32_t hour;
        uint32_t minute;
        uint32_t second;
        uint32_t millisecond;
    };

    CZRDateTime& Assign(const CZRDateTime& other) { return *this = other; }

    platform::CalendarTime Get() const;
    // Like every setter of fields, this leaves the offset and the time-only flag alone.
    void Set(const platform::CalendarTime& time);
    void SetNow();
    void Clear() { m_value = 0; }
    platform::CalendarTime GetDateTime() const { return Get(); }
    platform::CalendarTime ToSystemTime() const { return Get(); }
    void FromSystemTime(const platform::CalendarTime& time) { Set(time); }

    Date GetDate() const;
    void SetDate(uint32_t year, uint32_t month, uint32_t day);
    uint32_t GetYear() const { return Get().year; }
    uint32_t GetMonth() const { return Get().month; }
    uint32_t GetDay() const { return Get().day; }
    void SetYear(uint32_t year) { SetDate(year, GetMonth(), GetDay()); }
    void SetMonth(uint32_t month) { SetDate(GetYear(), month, GetDay()); }
    void SetDay(uint32_t day) { SetDate(GetYear(), GetMonth(), day); }

    Time GetTime() const;
    void SetTime(uint32_t hour, uint32_t minute, uint32_t second, uint32_t millisecond);
    uint32_t GetHour() const { return Get().hour; }
    uint32_t GetMinute() const { return Get().minute; }
    uint32_t GetSecond() const { return Get().second; }
    // These three also clear the milliseconds.
    void SetHour(uint32_t hour) { SetTime(hour, GetMinute(), GetSecond(), 0); }
    void SetMinute(uint32_t minute) { SetTime(GetHour(), minute, GetSecond(), 0); }
    void SetSecond(uint32_t second) { SetTime(GetHour(), GetMinute(), second, 0); }

    // The fields packed from the top down: year (16 bits), month, day, hour, minute (8 each) and the
    // millisecond of the minute (16). Log records carry this word.
    uint64_t GetRawValue() const { return m_value; }
    void SetRawValue(uint64_t value) { m_value = value; }

    // Minutes east of UTC.
    bool HasUtcOffset() const { return m_utcOffset.has_value(); }
    int32_t GetUtcOffset() const { return m_utcOffset.value_or(0); }
    void SetUtcOffset(int32_t minutes) { m_utcOffset = minutes; }
    bool IsTimeOnly() const { return m_timeOnly; }
    void SetTimeOnly(bool timeOnly) { m_timeOnly = timeOnly; }

    // "12:34" for a time-only value, else "2014/12/12 10:20:30" and the offset, if any: "+09:00".
    CZRString ToString() const;
    uint32_t GetTextLength() const;
    CZRString GetDateText() const;
    CZRString GetTimeText() const;
    CZRString GetTimeTextMs() const;
    CZRString GetHourMinuteText() const;
    CZRString GetUtcOffsetText() const;
    // Reads those forms, and milliseconds (".456") after the seconds. On failure the value is unchanged.
    bool Parse(std::string_view text);

    // Hour and minute (2 bytes), or the DateAndTime of RFC 2579 without (8) or with (11) an offset.
    CZRByteArray ToBinary() const;
    // On failure the value is unchanged.
    bool FromBinary(ZRBytesView bytes);

    // Seconds since 1970-01-01 00:00 UTC, taking the fields as local time; 0 for an earlier moment.
    int64_t ToTimeT() const;
    // Clears the fields when the count cannot be converted.
    void FromTimeT(int64_t seconds);
    // These stop at the start of 1970 and clear the milliseconds.
    void AddSeconds(int32_t seconds) { Advance(seconds); }
    void AddDays(int32_t days);
    int32_t DiffSeconds(const CZRDateTime& other) const;

    // Compares the fields and the offset, but not the time-only flag.
    bool Equals(const CZRDateTime& other) const;
    // Compares that flag too, and ignores the offsets of time-only values.
    bool operator==(const CZRDateTime& other) const;
    // Orders by clock reading, whatever the offsets.
    std::weak_ordering operator<=>(const CZRDateTime& other) const { return m_value <=> other.m_value; }

    // Decimal digits, padded with zeros to `width`.
    static CZRString FormatNumber(uint32_t value, int32_t width);
    // The number in `count` bytes of `text`, or `fallback` when they are not numeric.
    static uint32_t ParseNumber(std::string_view text, uint32_t start, uint32_t count, uint32_t fallback);

private:
    void Advance(int64_t seconds);
    bool Accept(const platform::CalendarTime& time, std::optional<int32_t> utcOffset, bool timeOnly);

    uint64_t m_value = 0;
    std::optional<int32_t> m_utcOffset;
    bool m_timeOnly = false;
};

} // namespace zrcm
