// Times on the command line: ISO 8601 dates in universal time and Julian days, read through
// the same calendar routine as the dialogue's dates.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "cli/cli.hpp"

namespace cli {
namespace {

constexpr double seconds_per_day = 86400.0;
constexpr double unix_epoch_jd = 2440587.5;  // 1970 January 1, 0 h UT

// A whole number of exactly `digits` digits at text[at], within low..high.
std::optional<int> digits_at(std::string_view text, std::size_t at, std::size_t digits, int low,
                             int high) {
    if (text.size() < at + digits) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (value < low || value > high) return std::nullopt;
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


// A number after a prefix ("JD", "MJD"): what console::parse_real reads, finite.
std::optional<double> day_number(std::string_view text) {
    const console::Answer<double> value = console::parse_real(text);
    if (value.status != console::Status::ok || !std::isfinite(value.value)) return std::nullopt;
    return value.value;
}

// The seconds of a time, "SS" or "SS.s...", from 0 to below 60.
std::optional<double> seconds_at(std::string_view text) {
    const auto whole = digits_at(text, 0, 2, 0, 59);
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
    return seconds;
}

// The calendar date and time of day of YYYY-MM-DD[(T| )HH:MM[:SS[.s...]][Z]].
std::optional<double> calendar_when(std::string_view text) {
    if (text.size() < 10) return std::nullopt;
    const auto year = digits_at(text, 0, 4, 1, 9999);
    const auto month = digits_at(text, 5, 2, 1, 12);
    if (!year || !month || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto day = digits_at(text, 8, 2, 1, days_in_month(*year, *month));
    if (!day) return std::nullopt;
    // The ten days the Gregorian reform dropped do not exist.
    if (*year == 1582 && *month == 10 && *day > 4 && *day < 15) return std::nullopt;
    int hour = 0, minute = 0;
    double second = 0.0;
    if (text.size() > 10) {
        if (text.ends_with('Z')) text.remove_suffix(1);
        const auto h = digits_at(text, 11, 2, 0, 23);
        const auto m = digits_at(text, 14, 2, 0, 59);
        if (text.size() < 16 || !h || !m || (text[10] != 'T' && text[10] != ' ') || text[13] != ':') {
            return std::nullopt;
        }
        hour = *h;
        minute = *m;
        if (text.size() > 16) {
            const auto s = text[16] == ':' ? seconds_at(text.substr(17)) : std::nullopt;
            if (!s) return std::nullopt;
            second = *s;
        }
    }
    return astro::julian_day_ut(static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute),
                                0, 0, *day, static_cast<std::int16_t>(*month),
                                static_cast<std::int16_t>(*year), second);
}

}  // namespace

std::optional<double> parse_when(std::string_view text) {
    // The day from which modified Julian days count: 1858 November 17, 0 h.
    constexpr double modified_jd_zero = 2400000.5;
    std::optional<double> jd;
    if (text == "now") {
        jd = now_jd();
    } else if (text.starts_with("JD") || text.starts_with("jd")) {
        jd = day_number(text.substr(2));
    } else if (text.starts_with("MJD") || text.starts_with("mjd")) {
        jd = day_number(text.substr(3));
        if (jd) *jd += modified_jd_zero;
    } else {
        jd = calendar_when(text);
    }
    if (!jd || !within_calendar(*jd)) return std::nullopt;
    return jd;
}

double now_jd() {
    using namespace std::chrono;
    const auto since = duration<double>(system_clock::now().time_since_epoch()).count();
    return unix_epoch_jd + since / seconds_per_day;
}

}  // namespace cli
