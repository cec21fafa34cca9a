// Julian days of calendar dates: published values, the calendar reform, and the calculator
// formula's own rules (truncation toward zero, no range checks on the date).

#include <gtest/gtest.h>

#include <cstdint>

#include "astro/astro.hpp"

namespace {

struct DateCase {
    double day;
    std::int16_t month;
    std::int16_t year;
    double expected_jd;
    double tolerance;  // days
    const char* source;
};

// Days at 0 h and noon are exact in binary, so those rows compare exactly; a day like 4.81
// has no exact binary form and is held to a few units in the last place of a JD near 2.4e6.
constexpr double exact = 0.0;
constexpr double decimal_day = 1e-9;

const DateCase published_and_hand_computed[] = {
    {1.5, 1, 2000, 2451545.0, exact, "J2000.0, published"},
    {4.81, 10, 1957, 2436116.31, decimal_day, "Sputnik 1 launch, published"},
    {27.5, 1, 333, 1842713.0, exact, "published example date in the Julian calendar"},
    {0.5, 1, 1900, 2415020.0, exact, "1900 January 0.5, published origin of T"},
    {4.0, 10, 1582, 2299159.5, exact, "last day of the Julian calendar, published"},
    {15.0, 10, 1582, 2299160.5, exact, "first day of the Gregorian calendar, published"},
    {1.0, 3, 1900, 2415079.5, exact, "published; 1900 is no Gregorian leap year"},
    {1.0, 3, 2000, 2451604.5, exact, "published; 2000 is a leap year"},
    {31.0, 12, 1999, 2451543.5, exact, "published"},
    // Hand computations of the formula itself.
    {5.0, 10, 1582, 2299160.5, exact, "hand: uncorrected count 2299160.5 is below the threshold"},
    {5.5, 10, 1582, 2299151.0, exact, "hand: uncorrected count 2299161.0 reaches it, -10 days"},
    {29.0, 2, 1900, 2415079.5, exact, "hand: February 29 of 1900 is March 1"},
    {0.0, 1, 2000, 2451543.5, exact, "hand: day 0 is the last day of the month before"},
    {1.0, 3, -101, 1684227.5, exact,
     "hand: 365.25 * -101 truncates to -36890; a floor would give the standard 1684226.5"},
    {1.5, 1, -4712, 1.0, exact, "hand: the standard count gives 0.0, truncation one day more"},
};

TEST(JulianDay, PublishedAndHandComputedDates) {
    for (const DateCase& c : published_and_hand_computed) {
        EXPECT_NEAR(astro::julian_day(c.day, c.month, c.year), c.expected_jd, c.tolerance)
            << c.year << "-" << c.month << "-" << c.day << ": " << c.source;
    }
}

// Differences between dates, where the calendar rules show without an absolute value.
struct Interval {
    double day1;
    std::int16_t month1, year1;
    double day2;
    std::int16_t month2, year2;
    double days;  // from the first date to the second
    const char* why;
};

const Interval intervals[] = {
    {4.0, 10, 1582, 15.0, 10, 1582, 1.0, "the calendar reform leaves no gap in the count"},
    {28.0, 2, 2000, 1.0, 3, 2000, 2.0, "2000 has a February 29"},
    {28.0, 2, 1900, 1.0, 3, 1900, 1.0, "1900 has none"},
    {28.0, 2, 1600, 1.0, 3, 1600, 2.0, "1600 has one (divisible by 400)"},
    {28.0, 2, 1500, 1.0, 3, 1500, 2.0, "Julian calendar: every fourth year"},
    {1.0, 1, 2001, 1.0, 1, 2002, 365.0, "a common year"},
    {32.0, 1, 2000, 1.0, 2, 2000, 0.0, "January 32 is February 1: no range check"},
    {1.0, 13, 1999, 1.0, 1, 2000, 0.0, "month 13 is January of the next year"},
    {5.0, 10, 1582, 5.5, 10, 1582, -9.5,
     "the correction starts where the uncorrected count reaches the threshold"},
};

TEST(JulianDay, CalendarIntervals) {
    for (const Interval& c : intervals) {
        const double jd1 = astro::julian_day(c.day1, c.month1, c.year1);
        const double jd2 = astro::julian_day(c.day2, c.month2, c.year2);
        EXPECT_EQ(jd2 - jd1, c.days) << c.why;
    }
}

struct TimeCase {
    std::int16_t hour, minute, offset1, offset2;
    double day;
    std::int16_t month, year;
    double seconds;
    double expected_jd;
    double tolerance;  // days
    const char* source;
};

// A quarter or half of a day is exact; minutes and seconds are held to the rounding of the
// fraction added to a JD near 2.4e6.
const TimeCase times[] = {
    {0, 0, 0, 0, 1.0, 1, 2000, 0.0, 2451544.5, exact, "0 h adds nothing"},
    {12, 0, 0, 0, 1.0, 1, 2000, 0.0, 2451545.0, exact, "J2000.0 as noon of January 1"},
    {18, 0, 0, 0, 1.0, 1, 2000, 0.0, 2451545.25, exact, "three quarters of the day"},
    {19, 26, 0, 0, 4.0, 10, 1957, 24.0, 2436116.31, decimal_day,
     "Sputnik 1 at 19:26:24 UT, October 4.81"},
    {3, 0, 2, 1, 1.0, 1, 2000, 0.0, 2451544.5, exact, "offsets are subtracted from the hour"},
    {1, 0, 1, 0, 1.0, 1, 2000, 0.0, 2451544.5, exact, "an offset of 1 h takes 1/24 day"},
    {25, 0, 0, 0, 31.0, 12, 1999, 0.0, 2451544.5 + 1.0 / 24.0, decimal_day,
     "25 h is 1 h of the next day"},
    {-6, 0, 0, 0, 1.0, 1, 2000, 0.0, 2451544.25, exact, "a negative time lies in the day before"},
    {0, 90, 0, 0, 1.0, 1, 2000, 0.0, 2451544.5 + 1.5 / 24.0, decimal_day, "90 minutes"},
    {0, 0, 0, 0, 1.0, 1, 2000, 5400.0, 2451544.5 + 1.5 / 24.0, decimal_day, "5400 seconds"},
};

TEST(JulianDayUt, TimeOfDayAndOffsets) {
    for (const TimeCase& c : times) {
        EXPECT_NEAR(astro::julian_day_ut(c.hour, c.minute, c.offset1, c.offset2, c.day, c.month,
                                         c.year, c.seconds),
                    c.expected_jd, c.tolerance)
            << c.source;
    }
}

TEST(JulianDayUt, NoonOfTheDayIsTheDayPlusOneHalf) {
    EXPECT_EQ(astro::julian_day_ut(12, 0, 0, 0, 10.0, 7, 1969, 0.0),
              astro::julian_day(10.5, 7, 1969));
}

}  // namespace

// The calendar date of a day is the inverse of julian_day, across both calendars: every
// day from AD 1 to 9999 goes there and back, and the published days come out as dates.
TEST(CalendarDate, InverseOfTheJulianDayFromAD1On) {
    const long long first = 1721424;  // AD 1 January 1, Julian calendar
    const long long last = 5373484;   // 9999 December 31
    for (long long n = first; n <= last; ++n) {
        const astro::CalendarDate d = astro::calendar_date(n);
        ASSERT_EQ(astro::julian_day(d.day, static_cast<std::int16_t>(d.month),
                                    static_cast<std::int16_t>(d.year)),
                  static_cast<double>(n) - 0.5)
            << n;
    }
    struct Known {
        long long day_number;
        astro::CalendarDate date;
    };
    const Known known[] = {
        {2451545, {2000, 1, 1}},    // J2000.0
        {2299161, {1582, 10, 15}},  // first Gregorian day
        {2299160, {1582, 10, 4}},   // last Julian day
        {2436116, {1957, 10, 4}},   // Sputnik, Meeus example 7.a
        {2461398, {2026, 12, 23}},
    };
    for (const Known& k : known) {
        const astro::CalendarDate d = astro::calendar_date(k.day_number);
        EXPECT_EQ(d.year, k.date.year) << k.day_number;
        EXPECT_EQ(d.month, k.date.month) << k.day_number;
        EXPECT_EQ(d.day, k.date.day) << k.day_number;
    }
}
