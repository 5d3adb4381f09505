// What the two calendar back ends share: the C library's form of a clock reading.

#pragma once

#include "platform/Calendar.h"

#include <ctime>
#include <utility>

namespace zrcm::platform {

inline constexpr int kBrokenDownBaseYear = 1900;

// Leaves it to the C library to find out whether daylight saving applies.
inline std::tm ToBrokenDownTime(const CalendarTime& time)
{
    std::tm fields{};
    fields.tm_year = time.year - kBrokenDownBaseYear;
    fields.tm_mon = time.month - 1;
    fields.tm_mday = time.day;
    fields.tm_hour = time.hour;
    fields.tm_min = time.minute;
    fields.tm_sec = time.second;
    fields.tm_isdst = -1;
    return fields;
}

// Nothing for a year that does not fit.
inline std::optional<CalendarTime> FromBrokenDownTime(const std::tm& fields)
{
    const int64_t year = int64_t{fields.tm_year} + kBrokenDownBaseYear;
    if (!std::in_range<uint16_t>(year))
        return std::nullopt;
    return CalendarTime{static_cast<uint16_t>(year),          static_cast<uint8_t>(fields.tm_mon + 1),
                        static_cast<uint8_t>(fields.tm_mday), static_cast<uint8_t>(fields.tm_hour),
                        static_cast<uint8_t>(fields.tm_min),  static_cast<uint8_t>(fields.tm_sec)};
}

} // namespace zrcm::platform
