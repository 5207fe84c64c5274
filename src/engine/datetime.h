// Local date and time as the platform's date-time values: days since 1899-12-30 00:00 as a real, the fraction
// being the time of day. A value already holds local time; the date_get_* functions only take it apart.
#pragma once

#include <optional>

namespace engine {

// Now, in local time (the machine's time zone), to the millisecond.
double date_current_datetime();
// A date-time from its parts (month and day from 1); the parts are taken as given, without checks.
double date_create_datetime(int year, int month, int day, int hour, int minute, int second);

int date_get_year(double datetime);
int date_get_month(double datetime);   // 1..12
int date_get_day(double datetime);     // 1..31
int date_get_hour(double datetime);    // 0..23
int date_get_minute(double datetime);  // 0..59
int date_get_second(double datetime);  // 0..59

// Tests fix the current date-time with a value; nullopt returns to the clock.
void set_current_datetime_override(std::optional<double> datetime);

}  // namespace engine
