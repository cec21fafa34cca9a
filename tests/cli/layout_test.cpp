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
    };
    for (const Case& c : cases) {
        const std::optional<double> jd = cli::parse_when(c.text);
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

TEST(When, NowIsTheClock) {
    const double before = cli::now_jd();
    const std::optional<double> jd = cli::parse_when("now");
    ASSERT_TRUE(jd);
    EXPECT_GE(*jd, before);
    EXPECT_LT(*jd - before, 1.0 / 86400);
}

}  // namespace
