#include "foundation/value/ZRDateTime.h"

#include "foundation/bytes/ZRByteReader.h"

#include <algorithm>
#include <cstdlib>

namespace zrcm {
namespace {

using platform::CalendarTime;

constexpr uint16_t kFirstYear = 1970;
constexpr uint32_t kMinutesPerHour = 60;
constexpr uint32_t kMillisecondsPerSecond = 1000;
constexpr uint32_t kMillisecondsPerTenth = 100;
constexpr int64_t kSecondsPerDay = 86400;

// From twelve hours west to thirteen hours east.
constexpr int32_t kLeastUtcOffset = -720;
constexpr int32_t kGreatestUtcOffset = 780;

// The text forms, with "#" where a digit is expected. An offset may follow the two long ones.
constexpr std::string_view kHourMinuteForm = "##:##";
constexpr std::string_view kSecondsForm = "####/##/## ##:##:##";
constexpr std::string_view kMillisecondsForm = "####/##/## ##:##:##.###";
constexpr std::string_view kOffsetForm = "###:##";

constexpr size_t kHourMinuteSize = 2;
constexpr size_t kLocalSize = 8;
constexpr size_t kWithOffsetSize = 11;

bool HasForm(std::string_view text, std::string_view form)
{
    return std::ranges::equal(text, form,
                              [](char found, char wanted) { return wanted == '#' || found == wanted; });
}

// Two digits; anything else gives a value that no field allows.
uint8_t ReadField(std::string_view text, uint32_t start)
{
    return static_cast<uint8_t>(CZRDateTime::ParseNumber(text, start, 2, UINT8_MAX));
}

std::optional<int32_t> MakeUtcOffset(char sign, uint8_t hours, uint8_t minutes)
{
    if (sign != '+' && sign != '-')
        return std::nullopt;
    const auto offset = static_cast<int32_t>(hours * kMinutesPerHour + minutes);
    return sign == '-' ? -offset : offset;
}

// A malformed offset is no failure: the text then has none.
std::optional<int32_t> ReadUtcOffset(std::string_view text)
{
    if (!HasForm(text, kOffsetForm))
        return std::nullopt;
    const uint8_t hours = ReadField(text, 1);
    const uint8_t minutes = ReadField(text, 4);
    if (hours > kGreatestUtcOffset / kMinutesPerHour || minutes >= kMinutesPerHour)
        return std::nullopt;
    return MakeUtcOffset(text[0], hours, minutes);
}

CalendarTime TimeOfDay(uint8_t hour, uint8_t minute)
{
    return {kFirstYear, 1, 1, hour, minute};
}

// The day is not held against the length of its month, and a leap second is refused.
bool IsValid(const CalendarTime& time)
{
    return time.year >= kFirstYear && time.month >= 1 && time.month <= 12 && time.day >= 1 &&
           time.day <= 31 && time.hour < 24 && time.minute < 60 && time.second < 60 &&
           time.millisecond < kMillisecondsPerSecond;
}

CZRString TwoDigits(uint32_t value)
{
    return CZRDateTime::FormatNumber(value, 2);
}

char SignOf(int32_t offset)
{
    return offset < 0 ? '-' : '+';
}

uint32_t MagnitudeOf(int32_t offset)
{
    return static_cast<uint32_t>(std::abs(int64_t{offset}));
}

} // namespace

CalendarTime CZRDateTime::Get() const
{
    const auto ofMinute = static_cast<uint16_t>(m_value);
    return {.year = static_cast<uint16_t>(m_value >> 48),
            .month = static_cast<uint8_t>(m_value >> 40),
            .day = static_cast<uint8_t>(m_value >> 32),
            .hour = static_cast<uint8_t>(m_value >> 24),
            .minute = static_cast<uint8_t>(m_value >> 16),
            .second = static_cast<uint8_t>(ofMinute / kMillisecondsPerSecond),
            .millisecond = static_cast<uint16_t>(ofMinute % kMillisecondsPerSecond)};
}

void CZRDateTime::Set(const CalendarTime& time)
{
    const auto ofMinute = static_cast<uint16_t>(time.second * kMillisecondsPerSecond + time.millisecond);
    m_value = uint64_t{time.year} << 48 | uint64_t{time.month} << 40 | uint64_t{time.day} << 32 |
              uint64_t{time.hour} << 24 | uint64_t{time.minute} << 16 | ofMinute;
}

void CZRDateTime::SetNow()
{
    Set(platform::LocalNow());
}

CZRDateTime::Date CZRDateTime::GetDate() const
{
    const CalendarTime time = Get();
    return {time.year, time.month, time.day};
}

void CZRDateTime::SetDate(uint32_t year, uint32_t month, uint32_t day)
{
    CalendarTime time = Get();
    time.year = static_cast<uint16_t>(year);
    time.month = static_cast<uint8_t>(month);
    time.day = static_cast<uint8_t>(day);
    Set(time);
}

CZRDateTime::Time CZRDateTime::GetTime() const
{
    const CalendarTime time = Get();
    return {time.hour, time.minute, time.second, time.millisecond};
}

void CZRDateTime::SetTime(uint32_t hour, uint32_t minute, uint32_t second, uint32_t millisecond)
{
    CalendarTime time = Get();
    time.hour = static_cast<uint8_t>(hour);
    time.minute = static_cast<uint8_t>(minute);
    time.second = static_cast<uint8_t>(second);
    time.millisecond = static_cast<uint16_t>(millisecond);
    Set(time);
}

CZRString CZRDateTime::ToString() const
{
    return m_timeOnly ? GetHourMinuteText() : GetDateText() + " " + GetTimeText() + GetUtcOffsetText();
}

uint32_t CZRDateTime::GetTextLength() const
{
    return static_cast<uint32_t>(ToString().GetByteLength());
}

CZRString CZRDateTime::GetDateText() const
{
    return TwoDigits(GetYear()) + "/" + TwoDigits(GetMonth()) + "/" + TwoDigits(GetDay());
}

CZRString CZRDateTime::GetTimeText() const
{
    return GetHourMinuteText() + ":" + TwoDigits(GetSecond());
}

CZRString CZRDateTime::GetTimeTextMs() const
{
    return GetTimeText() + "." + FormatNumber(Get().millisecond, 3);
}

CZRString CZRDateTime::GetHourMinuteText() const
{
    return TwoDigits(GetHour()) + ":" + TwoDigits(GetMinute());
}

CZRString CZRDateTime::GetUtcOffsetText() const
{
    if (!m_utcOffset)
        return {};
    const uint32_t minutes = MagnitudeOf(*m_utcOffset);
    return CZRString(SignOf(*m_utcOffset)) + TwoDigits(minutes / kMinutesPerHour) + ":" +
           TwoDigits(minutes % kMinutesPerHour);
}

bool CZRDateTime::Parse(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return false;
    if (HasForm(text, kHourMinuteForm))
        return Accept(TimeOfDay(ReadField(text, 0), ReadField(text, 3)), std::nullopt, true);

    std::optional<int32_t> utcOffset;
    if (text.size() > kMillisecondsForm.size()) {
        const size_t offsetStart = text.size() - kOffsetForm.size();
        utcOffset = ReadUtcOffset(text.substr(offsetStart));
        text = text.substr(0, offsetStart);
    }
    const bool hasMilliseconds = HasForm(text, kMillisecondsForm);
    if (!hasMilliseconds && !HasForm(text, kSecondsForm))
        return false;

    const CalendarTime time{
        .year = static_cast<uint16_t>(ParseNumber(text, 0, 4, 0)),
        .month = ReadField(text, 5),
        .day = ReadField(text, 8),
        .hour = ReadField(text, 11),
        .minute = ReadField(text, 14),
        .second = ReadField(text, 17),
        .millisecond = static_cast<uint16_t>(hasMilliseconds ? ParseNumber(text, 20, 3, UINT16_MAX) : 0)};
    return Accept(time, utcOffset, false);
}

CZRByteArray CZRDateTime::ToBinary() const
{
    const CalendarTime time = Get();
    if (m_timeOnly)
        return CZRByteArray(ZRBytes{time.hour, time.minute});

    const uint32_t offsetMinutes = MagnitudeOf(GetUtcOffset());
    const uint8_t bytes[kWithOffsetSize] = {static_cast<uint8_t>(time.year >> 8),
                                            static_cast<uint8_t>(time.year),
                                            time.month,
                                            time.day,
                                            time.hour,
                                            time.minute,
                                            time.second,
                                            static_cast<uint8_t>(time.millisecond / kMillisecondsPerTenth),
                                            static_cast<uint8_t>(SignOf(GetUtcOffset())),
                                            static_cast<uint8_t>(offsetMinutes / kMinutesPerHour),
                                            static_cast<uint8_t>(offsetMinutes % kMinutesPerHour)};
    return CZRByteArray(ZRBytesView(bytes, m_utcOffset ? kWithOffsetSize : kLocalSize));
}

bool CZRDateTime::FromBinary(ZRBytesView bytes)
{
    if (bytes.size() == kHourMinuteSize)
        return Accept(TimeOfDay(bytes[0], bytes[1]), std::nullopt, true);
    if (bytes.size() != kLocalSize && bytes.size() != kWithOffsetSize)
        return false;

    CZRByteReader reader(bytes);
    const CalendarTime time{.year = reader.ReadU16(),
                            .month = reader.ReadU8(),
                            .day = reader.ReadU8(),
                            .hour = reader.ReadU8(),
                            .minute = reader.ReadU8(),
                            .second = reader.ReadU8(),
                            .millisecond = static_cast<uint16_t>(reader.ReadU8() * kMillisecondsPerTenth)};
    if (bytes.size() == kLocalSize)
        return Accept(time, std::nullopt, false);

    const auto sign = static_cast<char>(reader.ReadU8());
    const uint8_t hours = reader.ReadU8();
    const auto utcOffset = MakeUtcOffset(sign, hours, reader.ReadU8());
    return utcOffset && Accept(time, utcOffset, false);
}

// Stores a whole reading if it is in range, so that nothing of the former value shows through.
bool CZRDateTime::Accept(const CalendarTime& time, std::optional<int32_t> utcOffset, bool timeOnly)
{
    if (!IsValid(time) || (utcOffset && (*utcOffset < kLeastUtcOffset || *utcOffset > kGreatestUtcOffset)))
        return false;
    Set(time);
    m_utcOffset = utcOffset;
    m_timeOnly = timeOnly;
    return true;
}

int64_t CZRDateTime::ToTimeT() const
{
    return platform::SecondsFromLocalTime(Get()).value_or(0);
}

void CZRDateTime::FromTimeT(int64_t seconds)
{
    Set(platform::LocalTimeFromSeconds(seconds).value_or(CalendarTime{}));
}

void CZRDateTime::AddDays(int32_t days)
{
    Advance(days * kSecondsPerDay);
}

void CZRDateTime::Advance(int64_t seconds)
{
    FromTimeT(std::max<int64_t>(ToTimeT() + seconds, 0));
}

int32_t CZRDateTime::DiffSeconds(const CZRDateTime& other) const
{
    return static_cast<int32_t>(ToTimeT() - other.ToTimeT());
}

bool CZRDateTime::Equals(const CZRDateTime& other) const
{
    return m_value == other.m_value && m_utcOffset == other.m_utcOffset;
}

bool CZRDateTime::operator==(const CZRDateTime& other) const
{
    return m_timeOnly == other.m_timeOnly && (m_timeOnly ? m_value == other.m_value : Equals(other));
}

CZRString CZRDateTime::FormatNumber(uint32_t value, int32_t width)
{
    const std::string digits = std::to_string(value);
    return std::string(static_cast<size_t>(std::max<int64_t>(width - std::ssize(digits), 0)), '0') + digits;
}

uint32_t CZRDateTime::ParseNumber(std::string_view text, uint32_t start, uint32_t count, uint32_t fallback)
{
    return start < text.size() ? CZRString(text.substr(start, count)).ToUInt(fallback) : fallback;
}

} // namespace zrcm
