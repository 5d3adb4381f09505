#include "platform/Calendar.h"

#include "platform/BrokenDownTime.h"

#include <ctime>

namespace zrcm::platform {

CalendarTime LocalNow()
{
    constexpr long kNanosecondsPerMillisecond = 1'000'000;

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    CalendarTime time = LocalTimeFromSeconds(now.tv_sec).value_or(CalendarTime{});
    time.millisecond = static_cast<uint16_t>(now.tv_nsec / kNanosecondsPerMillisecond);
    return time;
}

std::optional<CalendarTime> LocalTimeFromSeconds(int64_t seconds)
{
    const time_t count = seconds;
    std::tm fields{};
    if (seconds < 0 || !localtime_r(&count, &fields))
        return std::nullopt;
    return FromBrokenDownTime(fields);
}

std::optional<int64_t> SecondsFromLocalTime(const CalendarTime& time)
{
    std::tm fields = ToBrokenDownTime(time);
    const int64_t seconds = mktime(&fields);
    return seconds < 0 ? std::nullopt : std::optional(seconds);
}

} // namespace zrcm::platform
