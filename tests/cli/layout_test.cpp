// The command line's times and layouts: the WHEN forms, the dates written back, the
// sexagesimal places and CSV quoting.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "cli/cli.hpp"
#include "cli/text.hpp"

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

TEST(Layout, DatesAreRoundedNotCut) {
    EXPECT_EQ(cli::date_minute(2461397.5), "2026-12-23 00:00");
    // 30.01 seconds before midnight rounds down to 23:59, 29.99 seconds up into the next day.
    EXPECT_EQ(cli::date_minute(2461397.5 - 30.01 / 86400), "2026-12-22 23:59");
    EXPECT_EQ(cli::date_minute(2461397.5 - 29.99 / 86400), "2026-12-23 00:00");
    EXPECT_EQ(cli::date_second(2451545.0), "2000-01-01T12:00:00");
    EXPECT_EQ(cli::date_second(2461397.5 - 0.4 / 86400), "2026-12-23T00:00:00");
    EXPECT_EQ(cli::date_second(2299160.5), "1582-10-15T00:00:00");
}

TEST(Layout, SexagesimalPlacesCarryAndKeepTheirSign) {
    struct Case {
        double value;
        const char* hours;    // as hours of right ascension
        const char* degrees;  // as a declination
    };
    const Case cases[] = {
        {0.0, "00 00 00.0", "+00 00 00"},
        {12.5, "12 30 00.0", "+12 30 00"},
        // 59.96 s rounds up to the next minute, and the minute to the next hour.
        {5 + 59.0 / 60 + 59.96 / 3600, "06 00 00.0", "+06 00 00"},
        // 23 h 59 m 59.96 s is 0 h again.
        {24 - 0.04 / 3600, "00 00 00.0", "+24 00 00"},
        // A declination between 0 and -1 degree keeps its minus.
        {-0.5, "-", "-00 30 00"},
        {-(30.0 / 60 + 59.6 / 3600), "-", "-00 31 00"},
        {-23.4392911, "-", "-23 26 21"},
    };
    for (const Case& c : cases) {
        if (c.hours[0] != '-') {
            EXPECT_EQ(cli::sexagesimal_hours(c.value), c.hours) << c.value;
        }
        EXPECT_EQ(cli::sexagesimal_degrees(c.value), c.degrees) << c.value;
    }
}

TEST(Layout, CsvFieldsAreQuotedOnlyWhereNeeded) {
    EXPECT_EQ(cli::csv_field("(4) Vesta"), "(4) Vesta");
    EXPECT_EQ(cli::csv_field("C/1995 O1 (Hale-Bopp)"), "C/1995 O1 (Hale-Bopp)");
    EXPECT_EQ(cli::csv_field("a, b"), "\"a, b\"");
    EXPECT_EQ(cli::csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(cli::csv_field("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(cli::csv_field("cr\rhere"), "\"cr\rhere\"");
    // A designation as a csv line takes it: its own text, or the quoted one kept aside.
    std::string quoted;
    EXPECT_EQ(cli::csv_name("(4) Vesta", quoted), "(4) Vesta");
    EXPECT_EQ(quoted, "");
    EXPECT_EQ(cli::csv_name("a, b", quoted), "\"a, b\"");
}

// The runs' text buffer keeps what it holds while it grows: pieces written through room()
// and end_at() and appended, some longer than all the room it had, come out in order.
TEST(Layout, TheTextBufferKeepsItsTextAsItGrows) {
    cli::Text text;
    std::string want;
    char letter = 'a';
    for (std::size_t length : {3u, 0u, 100u, 1u, 5000u, 17u, 70000u, 2u}) {
        const std::string piece(length, letter++);
        if (length % 2 == 0) {
            text.append(piece);
        } else {
            // More room asked than used, as a layout asks for its longest line.
            char* at = text.room(length + 1000);
            piece.copy(at, length);
            text.end_at(at + length);
        }
        want += piece;
    }
    ASSERT_EQ(text.size(), want.size());
    EXPECT_TRUE(text.view() == want);
    EXPECT_EQ(text.view(3, 103), std::string(100, 'c'));
    text.clear();
    EXPECT_TRUE(text.empty());
}

}  // namespace
