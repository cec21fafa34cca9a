// The layouts: the dates and angles they are written with, csv quoting, the text buffer, and
// hand-made lines with the bytes each layout must write for them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "output/output.hpp"

namespace {

TEST(Layout, DatesAreRoundedNotCut) {
    EXPECT_EQ(output::date_minute(2461397.5), "2026-12-23 00:00");
    // 30.01 seconds before midnight rounds down to 23:59, 29.99 seconds up into the next day.
    EXPECT_EQ(output::date_minute(2461397.5 - 30.01 / 86400), "2026-12-22 23:59");
    EXPECT_EQ(output::date_minute(2461397.5 - 29.99 / 86400), "2026-12-23 00:00");
    EXPECT_EQ(output::date_second(2451545.0), "2000-01-01T12:00:00");
    EXPECT_EQ(output::date_second(2461397.5 - 0.4 / 86400), "2026-12-23T00:00:00");
    EXPECT_EQ(output::date_second(2299160.5), "1582-10-15T00:00:00");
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
            EXPECT_EQ(output::sexagesimal_hours(c.value), c.hours) << c.value;
        }
        EXPECT_EQ(output::sexagesimal_degrees(c.value), c.degrees) << c.value;
    }
}

TEST(Layout, CsvFieldsAreQuotedOnlyWhereNeeded) {
    EXPECT_EQ(output::csv_field("(4) Vesta"), "(4) Vesta");
    EXPECT_EQ(output::csv_field("C/1995 O1 (Hale-Bopp)"), "C/1995 O1 (Hale-Bopp)");
    EXPECT_EQ(output::csv_field("a, b"), "\"a, b\"");
    EXPECT_EQ(output::csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(output::csv_field("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(output::csv_field("cr\rhere"), "\"cr\rhere\"");
}

// The layouts' text buffer keeps what it holds while it grows: pieces written through room()
// and end_at() and appended, some longer than all the room it had, come out in order.
TEST(Layout, TheTextBufferKeepsItsTextAsItGrows) {
    output::Text text;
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
