// The lines tickspan prints: a point in time, and a difference of two times.

#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace tickspan
{

constexpr char kDayNames[] = "SunMonTueWedThuFriSat";
constexpr char kMonthNames[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr int kNameLength = 3;

// "Wed Dec 27 16:28:31 2006\n": English names whatever the locale, day of month with a leading
// zero.
inline std::string TimeLine(const std::tm& time)
{
    char text[80];
    std::snprintf(text, sizeof text, "%.*s %.*s %02d %02d:%02d:%02d %d\n", kNameLength,
                  kDayNames + kNameLength * time.tm_wday, kNameLength,
                  kMonthNames + kNameLength * time.tm_mon, time.tm_mday, time.tm_hour, time.tm_min,
                  time.tm_sec, time.tm_year + 1900);
    return text;
}

// A difference in hours, minutes and seconds, leaving out leading zero units. Division truncates
// toward zero, so every part of a negative difference carries the minus sign.
inline std::string DurationLine(int32_t seconds)
{
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    const int remainder = seconds % 60;
    char text[80];
    if (hours != 0)
        std::snprintf(text, sizeof text, "%02d hr %02d min %02d sec.\n", hours, minutes, remainder);
    else if (minutes != 0)
        std::snprintf(text, sizeof text, "%02d min %02d sec.\n", minutes, remainder);
    else
        std::snprintf(text, sizeof text, "%02d sec.\n", remainder);
    return text;
}

} // namespace tickspan
