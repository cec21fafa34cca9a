// The layouts: the dates and angles they are written with, csv quoting, the text buffer, and
// hand-made lines with the bytes each layout must write for them.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "output/output.hpp"

namespace {

// Hand-made lines and the bytes of each layout for them. The values are chosen so that each
// column shows what it must keep: the minus of a declination of -0 and of one that rounds to
// it, a right ascension that rounds to 24 h (24.000 in the numbers, 00 00 00.0 in the
// sexagesimal text), an exact binary half (120.25) that rounds away from zero, distances to
// the Earth and to the Sun that differ, a line without a magnitude; and bodies whose csv
// fields need quoting and whose designations come from their numbers or provisional ones.
TEST(Layout, HandMadeLinesInEveryLayout) {
    elements::Entry quoted;
    quoted.kind = elements::Kind::minor_planet;
    quoted.designation = "(9) Say \"hi\", Bob";
    quoted.number = 9;
    quoted.provisional = "2024 AA";
    elements::Entry comet;
    comet.kind = elements::Kind::comet;
    comet.designation = "73P/Schwassmann-Wachmann";
    comet.number = 73;
    comet.orbit_type = 'P';
    comet.provisional = "1995 W1-B";
    comet.fragment = "B";
    elements::Entry unnumbered;
    unnumbered.kind = elements::Kind::comet;
    unnumbered.designation = "C/2023 A3 (Tsuchinshan-ATLAS)";
    unnumbered.orbit_type = 'C';
    unnumbered.provisional = "2023 A3";

    struct Case {
        const char* what;
        const elements::Entry* entry;
        output::Line line;
        std::string rez, csv, text, place;
    };
    const Case cases[] = {
        {"a declination of -0, no magnitude, quoted fields",
         &quoted,
         {2461397.5,
          {.right_ascension = 12.5, .declination = -0.0, .sun_distance = 2.5,
           .earth_distance = 1.25},
          {.elongation = 120.25, .phase_angle = 3.5},
          std::nullopt},
         "2461397.5000000  12.500  -0.000     1.2500     2.5000\r\n",
         "\"(9) Say \"\"hi\"\", Bob\",9,2024 AA,2461397.5000000,2026-12-23T00:00:00,12.500000,"
         "-0.00000,1.250000,2.500000,120.25,3.50,\n",
         "2026-12-23 00:00  12 30 00.0  -00 00 00     1.2500    2.5000   120.3    3.5\n",
         "(9) Say \"hi\", Bob           12 30 00.0  -00 00 00     1.2500    2.5000   120.3    3.5\n"},
        {"a right ascension that rounds to 24 h, a declination that rounds to -0",
         &comet,
         {2451545.0,
          {.right_ascension = 23.9999999, .declination = -0.000001, .sun_distance = 1.5,
           .earth_distance = 0.75},
          {.elongation = 45.0, .phase_angle = 30.0},
          12.34},
         "2451545.0000000  24.000  -0.000     0.7500     1.5000\r\n",
         "73P/Schwassmann-Wachmann,,73P-B,2451545.0000000,2000-01-01T12:00:00,24.000000,"
         "-0.00000,0.750000,1.500000,45.00,30.00,12.34\n",
         "2000-01-01 12:00  00 00 00.0  -00 00 00     0.7500    1.5000    45.0   30.0  12.3\n",
         "73P/Schwassmann-Wachmann    00 00 00.0  -00 00 00     0.7500    1.5000    45.0   30.0"
         "  12.3\n"},
        {"north, a comet by its provisional designation, a long name cut in its column",
         &unnumbered,
         {2460600.25,
          {.right_ascension = 0.05, .declination = 5.5, .sun_distance = 0.39,
           .earth_distance = 0.47},
          {.elongation = 10.0, .phase_angle = 120.0},
          -1.5},
         "2460600.2500000   0.050   5.500     0.4700     0.3900\r\n",
         "C/2023 A3 (Tsuchinshan-ATLAS),,C/2023 A3,2460600.2500000,2024-10-16T18:00:00,0.050000,"
         "5.50000,0.470000,0.390000,10.00,120.00,-1.50\n",
         "2024-10-16 18:00  00 03 00.0  +05 30 00     0.4700    0.3900    10.0  120.0  -1.5\n",
         "C/2023 A3 (Tsuchinshan-AT~  00 03 00.0  +05 30 00     0.4700    0.3900    10.0  120.0"
         "  -1.5\n"},
        {"numbers that fill their columns keep a blank between them",
         &comet,
         {2460600.25,
          {.right_ascension = 1.0, .declination = 5.5, .sun_distance = 12345.6789,
           .earth_distance = 1234567.5},
          {.elongation = 10.0, .phase_angle = 120.0},
          2334.4},
         "2460600.2500000   1.000   5.500 1234567.5000 12345.6789\r\n",
         "73P/Schwassmann-Wachmann,,73P-B,2460600.2500000,2024-10-16T18:00:00,1.000000,"
         "5.50000,1234567.500000,12345.678900,10.00,120.00,2334.40\n",
         "2024-10-16 18:00  01 00 00.0  +05 30 00 1234567.5000 12345.6789    10.0  120.0 2334.4\n",
         "73P/Schwassmann-Wachmann    01 00 00.0  +05 30 00 1234567.5000 12345.6789    10.0  120.0"
         " 2334.4\n"},
    };
    for (const Case& c : cases) {
        output::Text rez, csv, text, place;
        output::lay_rez(rez, c.line.jd, c.line.place);
        output::lay_csv(csv, output::csv_body(*c.entry), output::csv_instant(c.line.jd), c.line);
        output::lay_text(text, c.line);
        output::lay_place(place, c.entry->designation, c.line);
        EXPECT_EQ(rez.view(), c.rez) << c.what;
        EXPECT_EQ(csv.view(), c.csv) << c.what;
        EXPECT_EQ(text.view(), c.text) << c.what;
        EXPECT_EQ(place.view(), c.place) << c.what;
    }
}

// The precise model's columns after the place's, hand-made: a body high in the sky from a
// site, one below the horizon (its airmass empty, and no magnitude: the text keeps the
// column's blanks so that the next ones stay in place), and the sky without a horizon, from
// the Earth's centre; with the headings of each set of columns.
TEST(Layout, TheSkyAndTheHorizonInCsvAndText) {
    elements::Entry close;
    close.kind = elements::Kind::minor_planet;
    close.designation = "2026 EA";
    close.provisional = "2026 EA";
    elements::Entry comet;
    comet.kind = elements::Kind::comet;
    comet.designation = "73P/Schwassmann-Wachmann";
    comet.number = 73;
    comet.orbit_type = 'P';
    comet.provisional = "1995 W1-B";
    comet.fragment = "B";
    const output::Line high{2461100.5,
                            {.right_ascension = 10.5, .declination = 7.25, .sun_distance = 0.9947,
                             .earth_distance = 0.004},
                            {.elongation = 178.91, .phase_angle = 1.09},
                            10.15,
                            output::Sky{astro::Horizontal{50.7712, 116.125, -2.32851, 1.2894},
                                        {85.8187, 78.8}, 'E', 31.004, 0.9253, '9', 202280.4}};
    const output::Line low{2461100.875,
                           {.right_ascension = 11.75, .declination = -20.5, .sun_distance = 3.25,
                            .earth_distance = 2.5},
                           {.elongation = 60.5, .phase_angle = 15.25},
                           std::nullopt,
                           output::Sky{astro::Horizontal{-4.75, 283.79, 6.7282, std::nullopt},
                                       {0.05, 270.04}, 'W', 120.5, 0.0}};
    output::Line geocentric = high;
    geocentric.sky = output::Sky{std::nullopt, {0.545, 82.1}, 'E', 2.65, 0.4456};
    struct Case {
        const elements::Entry* entry;
        const output::Line* line;
        std::string csv, text;
    };
    const Case cases[] = {
        {&close, &high,
         "2026 EA,,2026 EA,2461100.5000000,2026-03-01T00:00:00,10.500000,7.25000,0.004000,"
         "0.994700,178.91,1.09,10.15,50.77,116.13,1.289,-2.3285,85.819,78.8,E,31.00,0.925,9\n",
         "2026-03-01 00:00  10 30 00.0  +07 15 00     0.0040    0.9947   178.9    1.1  10.2"
         "  50.77  116.13    1.289  -2.3285  85.819  78.8    E   31.00 0.925  202280\n"},
        {&comet, &low,
         "73P/Schwassmann-Wachmann,,73P-B,2461100.8750000,2026-03-01T09:00:00,11.750000,"
         "-20.50000,2.500000,3.250000,60.50,15.25,,-4.75,283.79,,6.7282,0.050,270.0,W,120.50,"
         "0.000,\n",
         "2026-03-01 09:00  11 45 00.0  -20 30 00     2.5000    3.2500    60.5   15.3      "
         "  -4.75  283.79            6.7282   0.050 270.0    W  120.50 0.000\n"},
        {&close, &geocentric,
         "2026 EA,,2026 EA,2461100.5000000,2026-03-01T00:00:00,10.500000,7.25000,0.004000,"
         "0.994700,178.91,1.09,10.15,0.545,82.1,E,2.65,0.446,\n",
         "2026-03-01 00:00  10 30 00.0  +07 15 00     0.0040    0.9947   178.9    1.1  10.2"
         "   0.545  82.1    E    2.65 0.446\n"},
    };
    for (const Case& c : cases) {
        output::Text csv, text, place;
        output::lay_csv(csv, output::csv_body(*c.entry), output::csv_instant(c.line->jd), *c.line,
                        nullptr);
        output::lay_text(text, *c.line);
        output::lay_place(place, c.entry->designation, *c.line);
        EXPECT_EQ(csv.view(), c.csv) << c.entry->designation;
        EXPECT_EQ(text.view(), c.text) << c.entry->designation;
        // orbeph's list: the name in its 26 columns, then the same columns as the table's.
        EXPECT_EQ(place.view().substr(26), c.text.substr(16)) << c.entry->designation;
    }

    EXPECT_EQ(output::csv_header(output::Columns::sky),
              "object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,"
              "phase_deg,mag,motion_arcsec_min,motion_pa_deg,elong_side,moon_sep_deg,"
              "moon_illum\n");
    EXPECT_EQ(output::csv_header(output::Columns::horizon_and_sky),
              "object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,"
              "phase_deg,mag,alt_deg,az_deg,airmass,hour_angle_h,motion_arcsec_min,"
              "motion_pa_deg,elong_side,moon_sep_deg,moon_illum\n");
    output::Text heading, sky_only;
    output::lay_text_heading(heading, close, output::referred(astro::precise::Frame::apparent),
                             output::Columns::horizon_and_sky);
    const std::string_view columns = heading.view().substr(heading.view().find('\n') + 1);
    EXPECT_EQ(columns,
              "Date (UT)         RA (hms)    Dec (dms) Delta (AU)    r (AU)   Elong  Phase   Mag"
              "    Alt      Az  Airmass       HA   \"/min    PA Side MoonSep Illum Runoff\"\n");
    output::lay_places_heading(sky_only, 2461100.5,
                               output::referred(astro::precise::Frame::astrometric_j2000),
                               output::Columns::sky);
    EXPECT_EQ(sky_only.view().substr(sky_only.view().find('\n') + 1),
              "Object                      RA (hms)    Dec (dms) Delta (AU)    r (AU)   Elong  "
              "Phase   Mag   \"/min    PA Side MoonSep Illum Runoff\"\n");
    EXPECT_EQ(output::csv_more_header(output::Columns::sky, nullptr), ",u");
    EXPECT_EQ(output::csv_more_header(output::Columns::place, nullptr), "");

    // In a zone ten hours west: the local time after u in csv, and first in the text.
    const output::Zone hawaii{"Pacific/Honolulu", {}, {}, -36000, output::parse_zone_rule("HST10")};
    output::Text csv, text;
    output::lay_csv(csv, output::csv_body(close), output::csv_instant(high.jd), high, &hawaii);
    output::lay_text(text, high, &hawaii);
    EXPECT_EQ(csv.view(),
              "2026 EA,,2026 EA,2461100.5000000,2026-03-01T00:00:00,10.500000,7.25000,0.004000,"
              "0.994700,178.91,1.09,10.15,50.77,116.13,1.289,-2.3285,85.819,78.8,E,31.00,0.925,9,"
              "2026-02-28T14:00:00-10:00\n");
    EXPECT_EQ(text.view(),
              "2026-02-28 14:00 -10:00  10 30 00.0  +07 15 00     0.0040    0.9947   178.9    1.1"
              "  10.2  50.77  116.13    1.289  -2.3285  85.819  78.8    E   31.00 0.925  202280\n");
    EXPECT_EQ(output::csv_more_header(output::Columns::sky, &hawaii), ",u,date_local");
}

// The headings: the csv's columns, a text table's body and columns, orbeph's instant.
TEST(Layout, Headings) {
    EXPECT_EQ(output::csv_header(),
              "object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,"
              "phase_deg,mag\n");
    elements::Entry vesta;
    vesta.designation = "(4) Vesta";
    vesta.epoch_jd = 2459000.5;
    output::Text text, places;
    output::lay_text_heading(text, vesta, output::referred(output::Equinox::j2000));
    EXPECT_EQ(text.view(),
              "(4) Vesta; elements of epoch 2020-05-31 TT; places referred to the equinox "
              "J2000.0\n"
              "Date (UT)         RA (hms)    Dec (dms) Delta (AU)    r (AU)   Elong  Phase   Mag\n");
    output::lay_places_heading(places, 2461397.5, output::referred(output::Equinox::date));
    EXPECT_EQ(places.view(),
              "Places at 2026-12-23 00:00 UT, referred to the equinox of date\n"
              "Object                      RA (hms)    Dec (dms) Delta (AU)    r (AU)   Elong  "
              "Phase   Mag\n");

    // The precise model's headings name the model, the kind of place and its frame; a comet
    // on a hyperbola has its perihelion passage from its conic.
    elements::Entry borisov;
    borisov.kind = elements::Kind::comet;
    borisov.designation = "2I/Borisov";
    borisov.comet_conic = astro::precise::CometElements{2458826.0, 2.0, 3.36, 209.1, 308.2, 44.1};
    struct Case {
        astro::precise::Frame frame;
        const char* text;    // the table's first heading line
        const char* places;  // orbeph's
    };
    const Case cases[] = {
        {astro::precise::Frame::astrometric_j2000,
         "2I/Borisov; elements of perihelion 2019-12-08 12:00 TT; precise model, astrometric "
         "places referred to the ICRF (J2000)\n",
         "Precise model, astrometric places at 2026-12-23 00:00 UT, referred to the ICRF "
         "(J2000)\n"},
        {astro::precise::Frame::astrometric_date,
         "2I/Borisov; elements of perihelion 2019-12-08 12:00 TT; precise model, astrometric "
         "places referred to the mean equator and equinox of date\n",
         "Precise model, astrometric places at 2026-12-23 00:00 UT, referred to the mean "
         "equator and equinox of date\n"},
        {astro::precise::Frame::apparent,
         "2I/Borisov; elements of perihelion 2019-12-08 12:00 TT; precise model, apparent "
         "places referred to the true equator and equinox of date\n",
         "Precise model, apparent places at 2026-12-23 00:00 UT, referred to the true equator "
         "and equinox of date\n"},
    };
    for (const Case& c : cases) {
        output::Text heading, list;
        output::lay_text_heading(heading, borisov, output::referred(c.frame));
        const std::string_view got = heading.view();
        EXPECT_EQ(got.substr(0, got.find('\n') + 1), c.text);
        output::lay_places_heading(list, 2461397.5, output::referred(c.frame));
        const std::string_view listed = list.view();
        EXPECT_EQ(listed.substr(0, listed.find('\n') + 1), c.places);
    }

    // Places seen from a site say so, the site west of Greenwich and south of the equator
    // written with W and S, an observatory by its code and name first.
    output::Referred seen = output::referred(astro::precise::Frame::apparent);
    seen.seen_from = output::site_words({-30.2446, 289.2625, 2400}, "");
    EXPECT_EQ(seen.seen_from, "30.2446 S, 70.7375 W, 2400 m");
    EXPECT_EQ(output::site_words({19.8262, 204.5278, 4160}, "568 Maunakea"),
              "568 Maunakea (19.8262 N, 155.4722 W, 4160 m)");
    output::Text heading, list;
    output::lay_text_heading(heading, borisov, seen);
    EXPECT_EQ(heading.view().substr(0, heading.view().find('\n') + 1),
              "2I/Borisov; elements of perihelion 2019-12-08 12:00 TT; precise model, apparent "
              "places seen from 30.2446 S, 70.7375 W, 2400 m, referred to the true equator and "
              "equinox of date\n");
    output::lay_places_heading(list, 2461397.5, seen);
    EXPECT_EQ(list.view().substr(0, list.view().find('\n') + 1),
              "Precise model, apparent places seen from 30.2446 S, 70.7375 W, 2400 m at "
              "2026-12-23 00:00 UT, referred to the true equator and equinox of date\n");
}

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
