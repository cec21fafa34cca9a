// The command line's times: the WHEN forms.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "cli/cli.hpp"

namespace {

TEST(When, TheAcceptedFormsGiveTheirJulianDay) {
    struct Case {
        const char* text;
        double jd;  // from published Julian days and hand computation
    };
    const Case cases[] = {
        {"2026-12-23", 2461397.5},
        {"2000-01-01T12:00", 2451545.0},           // J2000.0
        {"1957-10-04T19:26:24", 2436116.31},       // Sputnik, Meeus example 7.a
        {"JD2461397.5", 2461397.5},
        {"JD2451545", 2451545.0},
        {"1582-10-15", 2299160.5},                 // first Gregorian day
        {"1582-10-04", 2299159.5},                 // the Julian day before it
        {"2024-02-29", 2460369.5},
        // ERFA's eraDtf2d (no leap seconds) for these:
        {"2026-12-24T20:00Z", 2461399.3333333335},
        {"2026-12-24 20:00", 2461399.3333333335},
        {"2026-12-24T20:00:30.25", 2461399.333683449},
        {"2026-12-24 20:00:30.25Z", 2461399.333683449},
        {"2026-12-24T20:00:59.999", 2461399.3340277663},
        {"2000-01-01T12:00:00Z", 2451545.0},
        {"9999-12-31T23:59:29", 5373484.499641203},   // the last minute that writes
        {"MJD61398.5", 2461399.0},                      // MJD = JD - 2400000.5
        {"mjd51544.5", 2451545.0},
        {"JD1721423.5", 1721423.5},                     // 0001-01-01, 0 h
        // Leap seconds of ERFA's table, taken as 0 h of the next day and the fraction
        {"2016-12-31T23:59:60", 2457754.5},
        {"2016-12-31T23:59:60.5Z", 2457754.5 + 0.5 / 86400},
        {"1972-06-30 23:59:60", 2441499.5},
    };
    for (const Case& c : cases) {
        const cli::When jd = cli::parse_when(c.text);
        ASSERT_TRUE(jd) << c.text;
        EXPECT_NEAR(*jd, c.jd, 1e-9) << c.text;
    }
}

TEST(When, AnythingElseIsRefused) {
    for (const char* text : {"", "2026", "2026-12", "2026-13-01", "2026-00-10", "2026-02-29",
                             "2025-04-31", "1582-10-10", "2026-12-23T24:00", "2026-12-23T10:60",
                             "2026-12-23T10:00:60", "2026-12-23T10", "2026-12-23X10:00",
                             "0000-01-01", "26-12-23", "2026/12/23", " 2026-12-23", "JD",
                             "JDx", "JD1e999", "JDnan", "JD2461397.5 ", "2026-12-23Z",
                             "2026-12-23T", "2026-12-23T10:00ZZ", "2026-12-23T10:00 Z",
                             "2026-12-23  10:00", "2026-12-23T10:00:30.", "2026-12-23T10:00:3.5",
                             "2026-12-23T10:00:30.5x", "2026-12-23T10:00:30,5",
                             "2026-12-23T10:00:60.0", "2026-12-23T10:00:-1", "MJD", "MJDx",
                             "NOW", "now ", " now", "MJD 61398.5",
                             // dates that would be written outside the years 1 to 9999
                             // once rounded to the second or to the minute
                             "JD5373484.4999999", "JD5373484.5", "9999-12-31T23:59:59.5",
                             "9999-12-31T23:59:45", "JD1721423.4999", "MJD-700000",
                             "JD1e300"}) {
        EXPECT_FALSE(cli::parse_when(text)) << '"' << text << '"';
    }
}

// What is wrong with a time that has the form of one, said as the user reads it; every
// other text gets the forms a time may take.
TEST(When, TheReasonOfARefusal) {
    const std::string range =
        "outside 0001-01-01T00:00 to 9999-12-31T23:59:29 UT (JD 1721423.5 to 5373484.49965)";
    const std::pair<const char*, std::string> cases[] = {
        {"2027-02-30", "February 2027 has 28 days"},
        {"2024-02-30T10:00", "February 2024 has 29 days"},
        {"1900-02-29", "February 1900 has 28 days"},
        {"1500-02-29", ""},  // a Julian leap year
        {"2025-04-31", "April 2025 has 30 days"},
        {"2026-12-00", "December 2026 has 31 days"},
        {"2026-13-01", "month 13 is not within 01 to 12"},
        {"2026-00-10", "month 00 is not within 01 to 12"},
        {"2026-12-23T25:00", "hour 25 is not within 0 to 23"},
        {"2026-12-23T24:00", "hour 24 is not within 0 to 23"},
        {"2026-12-23T10:60", "minute 60 is not within 0 to 59"},
        {"2026-12-23T10:00:61", "second 61 is not within 0 to 59 (60 in a leap second)"},
        {"2026-12-23T10:00:60",
         "second 60 is a leap second, and 2026-12-23 10:00 is not the last minute of a day that "
         "ends with one"},
        {"2016-12-30T23:59:60",
         "second 60 is a leap second, and 2016-12-30 23:59 is not the last minute of a day that "
         "ends with one"},
        {"1582-10-10",
         "1582 October 5 to 14 are no dates: the Gregorian calendar follows October 4 with "
         "October 15"},
        {"10000-01-01", "the year 10000 is outside the years 1 to 9999"},
        {"0000-01-01", "the year 0000 is outside the years 1 to 9999"},
        {"9999-12-31T23:59:30", range},
        {"JD5373484.4999", range},
        {"JD1721423.4999", range},
        {"9999-12-31T23:59:29.4", ""},
        {"2026-12-23X10:00", "not a time: give " + std::string(cli::when_forms)},
        {"JDx", "not a time: give " + std::string(cli::when_forms)},
    };
    for (const auto& [text, error] : cases) {
        const cli::When when = cli::parse_when(text);
        EXPECT_EQ(when.error, error) << text;
        EXPECT_EQ(when.jd.has_value(), error.empty()) << text;
    }
}

TEST(When, NowIsTheClock) {
    const double before = cli::now_jd();
    const cli::When jd = cli::parse_when("now");
    ASSERT_TRUE(jd);
    EXPECT_GE(*jd, before);
    EXPECT_LT(*jd - before, 1.0 / 86400);
}

}  // namespace
