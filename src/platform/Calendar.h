#pragma once

#include <cstdint>
#include <optional>

namespace zrcm::platform {

// A clock reading in no particular time zone. Months and days count from 1.
struct CalendarTime
{
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint16_t millisecond = 0;

    bool operator==(const CalendarTime&) const = default;
};

// The present local time, with milliseconds.
CalendarTime LocalNow();

// The local reading of a count of seconds since 1970-01-01 00:00 UTC; nothing for a negative count or one
// that the system cannot convert.
std::optional<CalendarTime> LocalTimeFromSeconds(int64_t seconds);

// The inverse. The system decides whether daylight saving applies, and carries over fields that are out of
// range; nothing for a moment before 1970 or one that it cannot convert.
std::optional<int64_t> SecondsFromLocalTime(const CalendarTime& time);

} // namespace zrcm::platform
