// The MPC's packed forms: numbers, provisional designations, comet designations and dates,
// against the MPC's own examples of each form, and the dates' Julian days against published
// ones.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "astro/astro.hpp"
#include "elements/elements.hpp"

namespace {

TEST(Packed, Numbers) {
    struct Case {
        const char* packed;
        std::optional<long> number;  // nothing: not a packed number
    };
    // The MPC's examples of each range, the ends of the letter and tilde ranges, and texts
    // of the wrong width or with characters outside the alphabet.
    const Case cases[] = {
        {"00001", 1},        {"99999", 99999},    {"A0000", 100000},   {"A0345", 100345},
        {"Z9999", 359999},   {"a0017", 360017},   {"z9999", 619999},   {"~0000", 620000},
        {"~0001", 620001},   {"~000z", 620061},   {"~0010", 620062},   {"~zzzz", 15396335},
        {"0001", std::nullopt},  {"000001", std::nullopt}, {"A03#5", std::nullopt},
        {"~00-0", std::nullopt}, {"-0001", std::nullopt},  {"A034a", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(elements::unpack_number(c.packed), c.number) << c.packed;
}

TEST(Packed, MinorPlanetProvisionalDesignations) {
    struct Case {
        const char* packed;
        std::optional<std::string> designation;
    };
    const Case cases[] = {
        {"J95X00A", "1995 XA"},   {"J95X01L", "1995 XL1"},   {"J95F13B", "1995 FB13"},
        {"J98SA8Q", "1998 SQ108"}, {"J98SC7V", "1998 SV127"}, {"J98SG2S", "1998 SS162"},
        {"K99AJ3Z", "2099 AZ193"}, {"K08Aa0A", "2008 AA360"}, {"K07Tf8A", "2007 TA418"},
        {"K24A00A", "2024 AA"},   {"I80Z00A", std::nullopt},  // no half-month Z
        {"PLS2040", "2040 P-L"},  {"T1S3138", "3138 T-1"},   {"T2S1010", "1010 T-2"},
        {"T3S4101", "4101 T-3"},  {"PLS20a0", std::nullopt},
        {"K24I00A", std::nullopt},  // I is never a half-month letter
        {"K24A00I", std::nullopt},  // nor a second letter
        {"K24A0AA", std::nullopt}, {"k24A00A", std::nullopt}, {"K24A00", std::nullopt},
        {"K24A00a", std::nullopt},  // a fragment letter belongs to comets
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elements::unpack_provisional(c.packed), c.designation) << c.packed;
    }
}

TEST(Packed, CometDesignations) {
    struct Case {
        const char* packed;
        std::optional<std::string> designation;
    };
    const Case cases[] = {
        {"J95O010", "1995 O1"},    {"J94P01b", "1994 P1-B"}, {"J93F02a", "1993 F2-A"},
        {"K20F030", "2020 F3"},    {"K23A030", "2023 A3"},   {"K19L02D", "2019 LD2"},
        {"J95A000", std::nullopt},  // a comet's count starts at 1
        {"J95O01-", std::nullopt}, {"J95O01", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elements::unpack_comet_provisional(c.packed), c.designation) << c.packed;
    }
}

// The dates as calendar dates (exact: the day's decimals are read as written) and as Julian
// days through the library's calendar routine, against published Julian days: exact at 0 h,
// within 1e-8 day (a millisecond, some ulps of a Julian day) for decimals of the day.
TEST(Packed, DatesAndTheirJulianDays) {
    struct Case {
        const char* packed;
        int year, month;
        double day;
        double jd;
        double tolerance;
        const char* source;
    };
    const Case cases[] = {
        {"J9611", 1996, 1, 1.0, 2450083.5, 0.0, "2000 Jan 1.0 = 2451544.5 less the 1461 days of 4 years"},
        {"K0011", 2000, 1, 1.0, 2451544.5, 0.0, "J2000.0 = JD 2451545.0 is 2000 Jan 1.5"},
        {"K205V", 2020, 5, 31.0, 2459000.5, 0.0, "JD 2459000.5 = 2020 May 31.0"},
        {"K01AM", 2001, 10, 22.0, 2452204.5, 0.0, "2001 Jan 1.0 = 2451910.5, plus 294 days"},
        {"J981I73", 1998, 1, 18.73, 2450832.23, 1e-8, "1998 Jan 1.0 = 2450814.5, plus 17.73"},
        {"J57A481", 1957, 10, 4.81, 2436116.31, 1e-8, "Meeus, Astronomical Algorithms, ex. 7.a"},
        {"K242T", 2024, 2, 29.0, 2460369.5, 0.0, "2024 is a leap year: Mar 1.0 = 2460370.5"},
    };
    for (const Case& c : cases) {
        const std::optional<elements::Date> date = elements::unpack_date(c.packed);
        ASSERT_TRUE(date) << c.packed;
        EXPECT_EQ(date->year, c.year) << c.packed;
        EXPECT_EQ(date->month, c.month) << c.packed;
        EXPECT_EQ(date->day, c.day) << c.packed;
        const double jd = astro::julian_day(date->day, static_cast<std::int16_t>(date->month),
                                            static_cast<std::int16_t>(date->year));
        EXPECT_NEAR(jd, c.jd, c.tolerance) << c.packed << ": " << c.source;
    }
}

TEST(Packed, DatesThatAreNone) {
    for (const char* packed : {"K232T",    // 2023 Feb 29: not a leap year
                               "J002T",    // 1900 Feb 29: not a Gregorian leap year
                               "K246V",    // June 31
                               "K20D1",    // month 13
                               "K2050",    // day 0
                               "K205W",    // day 32
                               "K205",     // too short
                               "K205V7x",  // decimals that are not digits
                               "k205V"}) {
        EXPECT_FALSE(elements::unpack_date(packed)) << packed;
    }
    EXPECT_TRUE(elements::unpack_date("K002T")) << "2000 Feb 29: a Gregorian leap year";
}

}  // namespace
