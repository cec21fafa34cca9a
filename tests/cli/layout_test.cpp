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
                             "JDx", "JD1e999", "JDnan", "JD2461397.5 ", "2026-12-23T10:00:00Z"}) {
        EXPECT_FALSE(cli::parse_when(text)) << '"' << text << '"';
    }
}

}  // namespace
