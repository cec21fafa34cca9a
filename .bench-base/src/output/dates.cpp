// The dates and angles of the layouts: dates and times in universal time rounded to the
// minute or the second, right ascension in hours, minutes and seconds of time, declination in
// degrees, minutes and seconds of arc.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "output/output.hpp"

namespace output {
namespace {

constexpr double seconds_per_day = 86400.0;

struct Split {
    astro::CalendarDate date;
    long long seconds;  // of the day, 0 to 86399
};

// The instant rounded to a whole multiple of `unit` seconds, as a date and seconds of day.
Split split(double jd, long long unit) {
    const double units = std::round((jd + 0.5) * (seconds_per_day / static_cast<double>(unit)));
    const auto total = static_cast<long long>(units) * unit;
    const long long per_day = static_cast<long long>(seconds_per_day);
    long long day = total / per_day;
    long long seconds = total % per_day;
    if (seconds < 0) {
        seconds += per_day;
        --day;
    }
    return {astro::calendar_date(day), seconds};
}

// Exactly `count` digits of n, zero-padded in front; returns the end.
char* put_digits(char* out, long long n, int count) {
    for (int k = count - 1; k >= 0; --k) {
        out[k] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return out + count;
}

// YYYY-MM-DD, then the separator and HH:MM, as "%04d-%02d-%02d%c%02d:%02d" would write
// them (a year outside 0 to 9999 goes through snprintf itself); returns the end.
char* put_date_and_minute(char* out, const Split& s, char separator) {
    if (s.date.year < 0 || s.date.year > 9999) {
        const int n = std::snprintf(out, field_capacity, "%04d-%02d-%02d%c%02lld:%02lld",
                                    s.date.year, s.date.month, s.date.day, separator,
                                    s.seconds / 3600, s.seconds / 60 % 60);
        return out + std::min<std::size_t>(static_cast<std::size_t>(n), field_capacity - 1);
    }
    out = put_digits(out, s.date.year, 4);
    *out++ = '-';
    out = put_digits(out, s.date.month, 2);
    *out++ = '-';
    out = put_digits(out, s.date.day, 2);
    *out++ = separator;
    out = put_digits(out, s.seconds / 3600, 2);
    *out++ = ':';
    return put_digits(out, s.seconds / 60 % 60, 2);
}

}  // namespace

bool within_calendar(double jd) {
    if (!std::isfinite(jd) || std::fabs(jd) > 1e9) return false;
    for (const long long unit : {60LL, 1LL}) {
        const int year = split(jd, unit).date.year;
        if (year < 1 || year > 9999) return false;
    }
    return true;
}

char* put_date_minute(char* out, double jd) {
    return put_date_and_minute(out, split(jd, 60), ' ');
}

char* put_date_second(char* out, double jd) {
    const Split s = split(jd, 1);
    out = put_date_and_minute(out, s, 'T');
    *out++ = ':';
    return put_digits(out, s.seconds % 60, 2);
}

std::string date_minute(double jd) {
    char text[field_capacity];
    return {text, put_date_minute(text, jd)};
}

std::string date_second(double jd) {
    char text[field_capacity];
    return {text, put_date_second(text, jd)};
}

char* put_hours(char* out, double hours) {
    // Rounded to the tenth of a second of time first, so 59.96 s carries into the minute
    // and 23 59 59.96 into 00 00 00.0.
    auto tenths = static_cast<long long>(std::round(hours * 36000.0));
    tenths %= 24LL * 36000;
    if (tenths < 0) tenths += 24LL * 36000;
    // "%02lld %02lld %02lld.%lld": every field has its two digits (the hours 0 to 23).
    const auto two = [&out](long long n) {
        *out++ = static_cast<char>('0' + n / 10);
        *out++ = static_cast<char>('0' + n % 10);
    };
    two(tenths / 36000);
    *out++ = ' ';
    two(tenths / 600 % 60);
    *out++ = ' ';
    two(tenths / 10 % 60);
    *out++ = '.';
    *out++ = static_cast<char>('0' + tenths % 10);
    return out;
}

char* put_degrees(char* out, double degrees) {
    // The sign is the value's own: a declination between 0 and -1 degree keeps its minus.
    const char sign = std::signbit(degrees) ? '-' : '+';
    const auto seconds = static_cast<long long>(std::round(std::fabs(degrees) * 3600.0));
    constexpr long long hundred_degrees = 100 * 3600;
    if (seconds < 0 || seconds >= hundred_degrees) {
        const int n = std::snprintf(out, field_capacity, "%c%02lld %02lld %02lld", sign,
                                    seconds / 3600, seconds / 60 % 60, seconds % 60);
        return out + std::min<std::size_t>(static_cast<std::size_t>(n), field_capacity - 1);
    }
    const auto two = [&out](long long n) {
        *out++ = static_cast<char>('0' + n / 10);
        *out++ = static_cast<char>('0' + n % 10);
    };
    *out++ = sign;
    two(seconds / 3600);
    *out++ = ' ';
    two(seconds / 60 % 60);
    *out++ = ' ';
    two(seconds % 60);
    return out;
}

std::string sexagesimal_hours(double hours) {
    char text[field_capacity];
    return {text, put_hours(text, hours)};
}

std::string sexagesimal_degrees(double degrees) {
    char text[field_capacity];
    return {text, put_degrees(text, degrees)};
}

}  // namespace output
