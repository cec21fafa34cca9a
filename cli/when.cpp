// Times on the command line: ISO 8601 dates in universal time and Julian days, read through
// the same calendar routine as the dialogue's dates.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "astro/precise.hpp"
#include "cli/cli.hpp"

namespace cli {
namespace {

constexpr double seconds_per_day = 86400.0;
constexpr double unix_epoch_jd = 2440587.5;  // 1970 January 1, 0 h UT

// A whole number of exactly `digits` digits at text[at], or nothing.
std::optional<int> digits_at(std::string_view text, std::size_t at, std::size_t digits) {
    if (text.size() < at + digits) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool leap(int year) {
    // The calendar of the date: Julian before 1582 October 15, Gregorian after.
    if (year < 1582) return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : days[month - 1];
}

constexpr const char* month_names[] = {"January", "February", "March",     "April",
                                       "May",     "June",     "July",      "August",
                                       "September", "October", "November", "December"};

// What a time is not, with the forms it may take.
When not_a_time() { return {std::nullopt, "not a time: give " + std::string(when_forms)}; }
When refused(std::string why) { return {std::nullopt, std::move(why)}; }

// A number after a prefix ("JD", "MJD"): what console::parse_real reads, finite.
std::optional<double> day_number(std::string_view text) {
    const console::Answer<double> value = console::parse_real(text);
    if (value.status != console::Status::ok || !std::isfinite(value.value)) return std::nullopt;
    return value.value;
}

// The seconds of a time, "SS" or "SS.s...", from 0 to below 61 (60 is the leap second's, as
// the caller checks); nothing for another shape, and above_60 set for 61 and beyond.
std::optional<double> seconds_at(std::string_view text, bool& above_60) {
    const auto whole = digits_at(text, 0, 2);
    if (!whole || (text.size() > 2 && text[2] != '.')) return std::nullopt;
    double seconds = *whole;
    if (text.size() > 2) {
        const std::string_view decimals = text.substr(3);
        if (decimals.empty() || decimals.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        const console::Answer<double> fraction = console::parse_real(text.substr(2));
        if (fraction.status != console::Status::ok) return std::nullopt;
        seconds += fraction.value;
    }
    above_60 = *whole > 60;
    return seconds;
}

std::string two_digits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The calendar date and time of day of YYYY-MM-DD[(T| )HH:MM[:SS[.s...]][Z]], with what is
// wrong with a date or a time of that shape (a day the month lacks, an hour 25, a year of
// five digits).
When calendar_when(std::string_view text) {
    // The year: its digits up to the first '-', four of them in the form; more or fewer are
    // a year the form cannot hold.
    const std::size_t dash = text.find('-');
    if (dash != std::string_view::npos && dash > 0 && dash != 4 && dash < 12 &&
        digits_at(text, 0, dash) && text.size() > dash + 5 && text[dash + 3] == '-') {
        return refused("the year " + std::string(text.substr(0, dash)) +
                       " is outside the years 1 to 9999");
    }
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return not_a_time();
    const auto year = digits_at(text, 0, 4);
    const auto month = digits_at(text, 5, 2);
    const auto day = digits_at(text, 8, 2);
    if (!year || !month || !day) return not_a_time();
    int hour = 0, minute = 0;
    double second = 0.0;
    bool leap_second = false;
    if (text.size() > 10) {
        if (text.ends_with('Z')) text.remove_suffix(1);
        const auto h = digits_at(text, 11, 2);
        const auto m = digits_at(text, 14, 2);
        if (text.size() < 16 || !h || !m || (text[10] != 'T' && text[10] != ' ') || text[13] != ':') {
            return not_a_time();
        }
        if (text.size() > 16) {
            bool above_60 = false;
            const auto s = text[16] == ':' ? seconds_at(text.substr(17), above_60) : std::nullopt;
            if (!s) return not_a_time();
            if (above_60) return refused("second " + std::string(text.substr(17, 2)) +
                                         " is not within 0 to 59 (60 in a leap second)");
            second = *s;
            leap_second = second >= 60.0;
        }
        if (*h > 23) return refused("hour " + two_digits(*h) + " is not within 0 to 23");
        if (*m > 59) return refused("minute " + two_digits(*m) + " is not within 0 to 59");
        hour = *h;
        minute = *m;
    }
    if (*year < 1) return refused("the year 0000 is outside the years 1 to 9999");
    if (*month < 1 || *month > 12) {
        return refused("month " + two_digits(*month) + " is not within 01 to 12");
    }
    const int last_day = days_in_month(*year, *month);
    if (*day < 1 || *day > last_day) {
        return refused(std::string(month_names[*month - 1]) + " " + std::to_string(*year) +
                       " has " + std::to_string(last_day) + " days");
    }
    // The ten days the Gregorian reform dropped do not exist.
    if (*year == 1582 && *month == 10 && *day > 4 && *day < 15) {
        return refused("1582 October 5 to 14 are no dates: the Gregorian calendar follows "
                       "October 4 with October 15");
    }
    // A leap second is the 61st second of the last minute of a day that ends with one (by
    // the table of leap seconds), 23:59:60 UTC. The programs count UTC in days of 86,400 s,
    // in which it has no instant of its own: it is taken as the second after it, 0 h of the
    // next day (a place one second late).
    if (leap_second &&
        (hour != 23 || minute != 59 || !astro::precise::ends_with_leap_second(*year, *month, *day))) {
        return refused("second 60 is a leap second, and " + std::string(text.substr(0, 10)) + " " +
                       two_digits(hour) + ":" + two_digits(minute) +
                       " is not the last minute of a day that ends with one");
    }
    return {astro::julian_day_ut(static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute),
                                 0, 0, *day, static_cast<std::int16_t>(*month),
                                 static_cast<std::int16_t>(*year), second),
            {}};
}

}  // namespace

When parse_when(std::string_view text) {
    // The day from which modified Julian days count: 1858 November 17, 0 h.
    constexpr double modified_jd_zero = 2400000.5;
    When when;
    if (text == "now") {
        when.jd = now_jd();
    } else if (text.starts_with("JD") || text.starts_with("jd")) {
        when.jd = day_number(text.substr(2));
        if (!when.jd) return not_a_time();
    } else if (text.starts_with("MJD") || text.starts_with("mjd")) {
        when.jd = day_number(text.substr(3));
        if (!when.jd) return not_a_time();
        *when.jd += modified_jd_zero;
    } else {
        when = calendar_when(text);
        if (!when) return when;
    }
    if (!within_calendar(*when.jd)) return refused("outside " + std::string(when_range));
    return when;
}

double now_jd() {
    using namespace std::chrono;
    const auto since = duration<double>(system_clock::now().time_since_epoch()).count();
    return unix_epoch_jd + since / seconds_per_day;
}

}  // namespace cli
