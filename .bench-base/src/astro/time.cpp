// Julian day of a calendar date and time: the classical calculator formula, in which the
// month is counted from March so that the leap day falls at the end of the "year", and the
// Gregorian correction is decided on the day count itself.

#include <cmath>

#include "astro/astro.hpp"

namespace astro {
namespace {

// Whole days from the start of the count to the epoch that the month and year terms start
// from, with the .5 that puts the start of a Julian day at noon.
constexpr double count_offset_days = 1720994.5;
// Where the Gregorian correction begins, on the uncorrected (Julian calendar) count of the
// day with its decimals: 1582 October 5.5. The test is made before the correction, so the
// days the reform dropped read as Julian up to October 5.5 (October 5.0 is the same Julian
// day as Gregorian October 15.0) and as Gregorian from there, ten days back; October 15.0
// itself stands at 2299170.5 on this count.
constexpr double gregorian_threshold_jd = 2299161.0;
constexpr double days_per_julian_year = 365.25;
// Mean length of the months March to January, slightly above 30.6 so that the products at
// whole months do not fall just below an integer.
constexpr double month_term_days = 30.6001;
constexpr double years_per_century = 100.0;
constexpr double minutes_per_hour = 60.0;
constexpr double seconds_per_hour = 3600.0;
constexpr double hours_per_day = 24.0;

}  // namespace

double julian_day(double day, std::int16_t month, std::int16_t year) {
    // January and February are months 13 and 14 of the year before.
    double y = year;
    double m = month;
    if (month <= 2) {
        y = year - 1.0;
        m = month + 12.0;
    }
    const double century = std::trunc(y / years_per_century);

    // std::trunc, not floor: the formula drops the fraction toward zero for years before AD 1
    // too, which is what its tables of dates were computed with.
    double jd = std::trunc(days_per_julian_year * y) + std::trunc(month_term_days * (m + 1.0));
    jd = jd + day;
    jd = jd + count_offset_days;
    if (jd >= gregorian_threshold_jd) {
        // Gregorian calendar: the ten (and later more) days dropped at the reform, that is the
        // century years that are not leap years, counted from the Julian calendar.
        jd = jd + 2.0 - century + std::trunc(century / 4.0);
    }
    return jd;
}

double julian_day_ut(std::int16_t hour, std::int16_t minute, std::int16_t offset_hours_1,
                     std::int16_t offset_hours_2, double day, std::int16_t month,
                     std::int16_t year, double seconds) {
    // The fraction is left unbounded on purpose: 25 h is 1 h of the next day, a negative
    // time lies in the day before.
    const double fraction = (hour + minute / minutes_per_hour + seconds / seconds_per_hour -
                             offset_hours_1 - offset_hours_2) /
                            hours_per_day;
    return julian_day(day, month, year) + fraction;
}

CalendarDate calendar_date(long long day_number) {
    // Whole days all through, so the divisions are exact floors of non-negative values for
    // every date after 4713 BC.
    long long a = day_number;
    if (day_number >= gregorian_threshold_jd) {
        const long long alpha = static_cast<long long>(
            std::floor((static_cast<double>(day_number) - 1867216.25) / 36524.25));
        a = day_number + 1 + alpha - alpha / 4;
    }
    const long long b = a + 1524;
    const auto c = static_cast<long long>(std::floor((static_cast<double>(b) - 122.1) / days_per_julian_year));
    const auto d = static_cast<long long>(std::floor(days_per_julian_year * static_cast<double>(c)));
    const auto e = static_cast<long long>(std::floor(static_cast<double>(b - d) / month_term_days));
    const auto month_start =
        static_cast<long long>(std::floor(month_term_days * static_cast<double>(e)));
    const int day = static_cast<int>(b - d - month_start);
    const int month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    const int year = static_cast<int>(month > 2 ? c - 4716 : c - 4715);
    return {year, month, day};
}

}  // namespace astro
