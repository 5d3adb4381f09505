#include "platform/Calendar.h"

#include "platform/BrokenDownTime.h"

#include <windows.h>

#include <ctime>

namespace zrcm::platform {

CalendarTime LocalNow()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear,
            static_cast<uint8_t>(now.wMonth),
            static_cast<uint8_t>(now.wDay),
            static_cast<uint8_t>(now.wHour),
            static_cast<uint8_t>(now.wMinute),
            static_cast<uint8_t>(now.wSecond),
            now.wMilliseconds};
}

std::optional<CalendarTime> LocalTimeFromSeconds(int64_t seconds)
{
    const __time64_t count = seconds;
    // The result lies in storage of the calling thread.
    const std::tm* pFields = seconds < 0 ? nullptr : _localtime64(&count);
    return pFields ? FromBrokenDownTime(*pFields) : std::nullopt;
}

std::optional<int64_t> SecondsFromLocalTime(const CalendarTime& time)
{
    std::tm fields = ToBrokenDownTime(time);
    const int64_t seconds = _mktime64(&fields);
    return seconds < 0 ? std::nullopt : std::optional(seconds);
}

} // namespace zrcm::platform
