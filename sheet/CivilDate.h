#pragma once

// The UTC day and time of seconds since 1970, by the civil calendar, with no
// library's idea of time zones: every system names the same day.
struct TCivilTime {
  long long Year, Month, Day, Hour, Minute, Second;
};

TCivilTime CivilTime(long long seconds);
