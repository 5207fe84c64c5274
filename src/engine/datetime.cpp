/*
 * Converts between date-time reals and civil dates. Dates become day counts from 1970-01-01
 * through March-based years and 400-year eras, and kEpochOffset shifts them so that 1899-12-30 is
 * day 0. Reading a value back rounds it to the millisecond and splits whole days from the time of
 * day. It then turns the days back into a civil date.
 */
#include "engine/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace engine {

namespace {

std::optional<double> g_override;

// Days from 1970-01-01 of a civil date (proleptic Gregorian), and back.
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts February last, so a leap day falls at the end of a year;
    // January and February count as part of the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * index + 2) / 5 gives the days before that month in the
    // March-based year.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t year;
    unsigned month, day;
};

Civil civil_from_days(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February (m <= 2) were counted in the previous March-based year, so the civil
    // year is one more.
    return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

// 1899-12-30 is day 0 of date-time values.
const int64_t kEpochOffset = days_from_civil(1899, 12, 30);

// Whole days and the millisecond of the day, rounded to the millisecond so that a value made from whole seconds
// never reads back as the second before.
void split(double datetime, int64_t& days, int64_t& millisecond) {
    const double total_ms = std::round(datetime * 86400000.0);
    // The floor keeps times before day 0 on the earlier day: -0.25 gives -21,600,000 ms, days -1
    // and millisecond 64,800,000, which reads as 18:00 on 1899-12-29.
    days = static_cast<int64_t>(std::floor(total_ms / 86400000.0));
    millisecond = static_cast<int64_t>(total_ms - static_cast<double>(days) * 86400000.0);
}

Civil date_of(double datetime) {
    int64_t days = 0, ms = 0;
    split(datetime, days, ms);
    return civil_from_days(days + kEpochOffset);
}

int64_t millisecond_of_day(double datetime) {
    int64_t days = 0, ms = 0;
    split(datetime, days, ms);
    return ms;
}

}  // namespace

double date_current_datetime() {
    if (g_override) return *g_override;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the millisecond within the second is added, since to_time_t drops it and the whole
    // seconds come from the local calendar parts.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return date_create_datetime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                local.tm_sec) +
           static_cast<double>(ms) / 86400000.0;
}

double date_create_datetime(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochOffset;
    // For example, 1899-12-30 at 06:00:00 gives 0 + 21600 / 86400 = 0.25.
    return static_cast<double>(days) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

int date_get_year(double datetime) { return static_cast<int>(date_of(datetime).year); }
int date_get_month(double datetime) { return static_cast<int>(date_of(datetime).month); }
int date_get_day(double datetime) { return static_cast<int>(date_of(datetime).day); }
int date_get_hour(double datetime) { return static_cast<int>(millisecond_of_day(datetime) / 3600000); }
int date_get_minute(double datetime) { return static_cast<int>(millisecond_of_day(datetime) / 60000 % 60); }
int date_get_second(double datetime) { return static_cast<int>(millisecond_of_day(datetime) / 1000 % 60); }

void set_current_datetime_override(std::optional<double> datetime) { g_override = datetime; }

}  // namespace engine
