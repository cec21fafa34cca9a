// The layouts of a night's list: hand-made rows and nights with the bytes each layout must
// write for them.

#include <gtest/gtest.h>

#include <string>

#include "output/tonight.hpp"

namespace {

// Julian days begin at noon, so a civil midnight ends in .5 and every time below can be written as
// an offset from this one.
constexpr double midnight = 2461401.5;  // 2026-12-27 00:00 UTC
// One hour as a fraction of a day: midnight + 0.5 * hour is 12-27 00:30, and midnight - 6 * hour
// is 12-26 18:00, the evening before.
constexpr double hour = 1.0 / 24;

// A body that rises, transits and sets; one that is always up (its rising and setting said
// so, its designation wider than the column); one whose rising and transit are missing. The
// figures show the rounding of halves away from zero in each column and a declination of -0.
std::vector<output::TonightRow> rows() {
    // The second string is already three CSV fields, object, number and designation, the last
    // empty here. The times go rise, transit, set, best; then come altitude, magnitude, right
    // ascension in hours, declination, motion and Moon distance. An altitude of 65.25 lies on a
    // half and must print as 65.3, a motion of 1.125 as 1.13.
    output::TonightRow vesta{"(4) Vesta", "(4) Vesta,4,", astro::Horizon::rises_or_sets,
                             midnight - 6 * hour, midnight + 0.5 * hour, midnight + 7 * hour,
                             midnight + 0.5 * hour, 65.25, 6.5, 14.5, -9.5, 1.125, 75.5};
    // The horizon state decides what a missing time means: with always_up the empty rise and set
    // print as "always up". The magnitude -1.25 must round to -1.3, away from zero, not to -1.2.
    output::TonightRow comet{"C/2023 A3 (Tsuchinshan-ATLAS)",
                             "C/2023 A3 (Tsuchinshan-ATLAS),,2023 A3",
                             astro::Horizon::always_up, std::nullopt, midnight + 23.75 * hour,
                             std::nullopt, midnight + 23.75 * hour, 80.0, -1.25, 0.0, 89.75,
                             0.0, 180.0};
    // With rises_or_sets the same empty times print as "--". The declination -0.25 is -00 15 00,
    // so its sign has to survive whole degrees of zero.
    output::TonightRow close{"2024 AA", "2024 AA,,2024 AA", astro::Horizon::rises_or_sets,
                             std::nullopt, std::nullopt, midnight + 3 * hour,
                             midnight + 2 * hour, 30.5, 14.75, 5.25, -0.25, 12.5, 5.25};
    // The digit '0' is a value and must appear in the CSV; the comet's uncertainty is left unset,
    // and its field stays empty.
    vesta.uncertainty = '0';
    // Shown as 0.3 in the last text column. The other two rows have no runoff, and their lines end
    // at the Moon's distance.
    vesta.runoff = 0.33;
    close.uncertainty = 'E';
    return {vesta, comet, close};
}

// Shared by the heading tests: the column line is laid even for a night with no rows beneath it.
const std::string columns =
    "Object                     Best (UT)     Alt Rise        Transit     Set           Mag  "
    "RA (hms)    Dec (dms)   \"/min  Moon Runoff\"\n";

TEST(TonightLayout, TextOfANightWithRows) {
    // Dated midnight - 1, so the heading names the night of 2026-12-26 although its sunset, 4
    // hours past midnight UTC, falls on 12-27. The negative longitude prints as 155.4722 W.
    output::TonightSky sky{"568 Maunakea", {19.8261, -155.4722, 4212.0}, midnight - 1,
                           astro::Horizon::rises_or_sets, midnight + 4 * hour,
                           midnight + 5.25 * hour, midnight + 15.5 * hour, midnight + 17 * hour,
                           {{midnight + 5.25 * hour, midnight + 15.5 * hour}}, true,
                           "astrometric J2000 (ICRF)", 30, 15};
    output::Text out;
    output::lay_tonight_heading(out, sky);
    for (const output::TonightRow& row : rows()) output::lay_tonight_text(out, row);
    // Given a count of 3 the end adds nothing: the expected text stops at the last row. With 0 it
    // writes the "No body" line, as the next test shows.
    output::lay_tonight_end(out, sky, 3);
    // The comet's name, 29 characters, is not cut; it pushes the rest of its line to the right.
    EXPECT_EQ(out.view(),
              "Tonight from 568 Maunakea (19.8261 N, 155.4722 W, 4212 m), the night of "
              "2026-12-26\n"
              "Sunset 12-27 04:00, dark 12-27 05:15 to 12-27 15:30, sunrise 12-27 17:00 (UTC)\n"
              "Bodies reaching 30.0 degrees while the Sun is below -18, brighter than "
              "magnitude 15.0, by magnitude\n"
              "Altitudes refracted (1013.25 hPa, 10 C); RA/Dec astrometric J2000 (ICRF) from "
              "the site\n" +
                  columns +
                  "(4) Vesta                  12-27 00:30  65.3 12-26 18:00 12-27 00:30 "
                  "12-27 07:00   6.5  14 30 00.0  -09 30 00    1.13  75.5     0.3\n"
                  "C/2023 A3 (Tsuchinshan-ATLAS) 12-27 23:45  80.0 always up   12-27 23:45 "
                  "always up    -1.3  00 00 00.0  +89 45 00    0.00 180.0\n"
                  "2024 AA                    12-27 02:00  30.5 --          --          "
                  "12-27 03:00  14.8  05 15 00.0  -00 15 00   12.50   5.3\n");
}

// A night without the darkness asked says which it lacks and how low the Sun goes; the
// darkness of a named twilight or of an altitude of one's own, in the heading and the end.
TEST(TonightLayout, TextOfANightWithoutDarkness) {
    // A longitude of 200 is brought into the half circle: 200 - 360 = -160, printed as 160.0000 W.
    // With no site name the heading starts with the coordinates.
    output::TonightSky sky{"", {70.0, 200.0, 0.0}, 2461212.5, astro::Horizon::always_up,
                           std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, false,
                           "apparent (true equator and equinox of date)", 10, 12.5};
    // Printed with one decimal, as 3.4; a positive figure means the Sun stays above the horizon
    // all night.
    sky.sun_lowest = 3.44;
    output::Text out;
    output::lay_tonight_heading(out, sky);
    output::lay_tonight_end(out, sky, 0);
    EXPECT_EQ(out.view(),
              "Tonight from 70.0000 N, 160.0000 W, 0 m, the night of 2026-06-21\n"
              "The Sun does not set, no astronomical darkness (the Sun stays above -18 "
              "degrees, down to 3.4)\n"
              "Bodies reaching 10.0 degrees while the Sun is below -18, brighter than "
              "magnitude 12.5, by magnitude\n"
              "Altitudes without refraction; RA/Dec apparent (true equator and equinox of "
              "date) from the site\n" +
                  columns + "No body: the night has no astronomical darkness.\n");

    // The same sky goes on with other settings. Now that the Sun rises or sets, "The Sun does not
    // set" must drop out, though the sky still holds no sunset time.
    sky.sun = astro::Horizon::rises_or_sets;
    // This text follows "Altitudes " in the heading word for word, in place of "without
    // refraction".
    sky.refraction = "refracted (600.11 hPa, the standard atmosphere at 4205 m; 10 C)";
    sky.darkness = -15.5;
    // Without a name for the darkness the heading says just "No darkness", and the end line gives
    // the limit in degrees instead.
    sky.darkness_name.clear();
    sky.sun_lowest = -14.04;
    output::Text own;
    output::lay_tonight_heading(own, sky);
    output::lay_tonight_end(own, sky, 0);
    EXPECT_EQ(own.view(),
              "Tonight from 70.0000 N, 160.0000 W, 0 m, the night of 2026-06-21\n"
              "No darkness (the Sun stays above -15.5 degrees, down to -14.0)\n"
              "Bodies reaching 10.0 degrees while the Sun is below -15.5, brighter than "
              "magnitude 12.5, by magnitude\n"
              "Altitudes refracted (600.11 hPa, the standard atmosphere at 4205 m; 10 C); "
              "RA/Dec apparent (true equator and equinox of date) from the site\n" +
                  columns + "No body: the night has no darkness with the Sun below -15.5 degrees.\n");
}

// The rows going on with u, and in a zone with the local times of the same instants.
TEST(TonightLayout, CsvGoesOnWithUAndTheLocalTimes) {
    // The two signs run opposite ways: the offset is seconds east of UTC, -36000 / 3600 = -10
    // hours, while a POSIX rule such as HST10 counts hours west.
    const output::Zone hawaii{"Pacific/Honolulu", {}, {}, -36000, output::parse_zone_rule("HST10")};
    output::Text utc, local;
    // Passing a null zone is not the same as passing none: it adds the u column, 14 in all, and a
    // zone adds four local times after it, 18 in all. Header and rows must be given the same
    // choice, or the columns no longer agree.
    utc.append(output::tonight_csv_header(nullptr));
    local.append(output::tonight_csv_header(&hawaii));
    for (const output::TonightRow& row : rows()) {
        output::lay_tonight_csv(utc, row, nullptr);
        output::lay_tonight_csv(local, row, &hawaii);
    }
    const std::string today = "object,number,designation,best_ut,best_alt_deg,rise_ut,"
                              "transit_ut,set_ut,mag,ra_h,dec_deg,motion_arcsec_min,moon_sep_deg";
    // The CSV keeps more digits than the text, 65.25 for 65.3. The comet's rise and set are empty
    // here, so a body that is up all night looks the same as one whose times are missing.
    EXPECT_EQ(utc.view(),
              today + ",u\n"
              "(4) Vesta,4,,2026-12-27T00:30,65.25,2026-12-26T18:00,2026-12-27T00:30,"
              "2026-12-27T07:00,6.50,14.500000,-9.50000,1.125,75.50,0\n"
              "C/2023 A3 (Tsuchinshan-ATLAS),,2023 A3,2026-12-27T23:45,80.00,,"
              "2026-12-27T23:45,,-1.25,0.000000,89.75000,0.000,180.00,\n"
              "2024 AA,,2024 AA,2026-12-27T02:00,30.50,,,2026-12-27T03:00,14.75,5.250000,"
              "-0.25000,12.500,5.25,E\n");
    // Each local time is the UTC one with its offset written out: 00:30 on the 27th less 10 hours
    // is 14:30 on the 26th. A missing time stays an empty field, so the comet's row ends in a
    // comma.
    EXPECT_EQ(local.view(),
              today + ",u,best_local,rise_local,transit_local,set_local\n"
              "(4) Vesta,4,,2026-12-27T00:30,65.25,2026-12-26T18:00,2026-12-27T00:30,"
              "2026-12-27T07:00,6.50,14.500000,-9.50000,1.125,75.50,0,2026-12-26T14:30-10:00,"
              "2026-12-26T08:00-10:00,2026-12-26T14:30-10:00,2026-12-26T21:00-10:00\n"
              "C/2023 A3 (Tsuchinshan-ATLAS),,2023 A3,2026-12-27T23:45,80.00,,"
              "2026-12-27T23:45,,-1.25,0.000000,89.75000,0.000,180.00,,2026-12-27T13:45-10:00,,"
              "2026-12-27T13:45-10:00,\n"
              "2024 AA,,2024 AA,2026-12-27T02:00,30.50,,,2026-12-27T03:00,14.75,5.250000,"
              "-0.25000,12.500,5.25,E,2026-12-26T16:00-10:00,,,2026-12-26T17:00-10:00\n");
}

// Called without a zone argument, header and rows stop at moon_sep_deg, and the uncertainties set
// in rows() do not show.
TEST(TonightLayout, CsvRowsWithEmptyFieldsForMissingTimes) {
    output::Text out;
    out.append(output::tonight_csv_header());
    for (const output::TonightRow& row : rows()) output::lay_tonight_csv(out, row);
    EXPECT_EQ(out.view(),
              "object,number,designation,best_ut,best_alt_deg,rise_ut,transit_ut,set_ut,mag,"
              "ra_h,dec_deg,motion_arcsec_min,moon_sep_deg\n"
              "(4) Vesta,4,,2026-12-27T00:30,65.25,2026-12-26T18:00,2026-12-27T00:30,"
              "2026-12-27T07:00,6.50,14.500000,-9.50000,1.125,75.50\n"
              "C/2023 A3 (Tsuchinshan-ATLAS),,2023 A3,2026-12-27T23:45,80.00,,"
              "2026-12-27T23:45,,-1.25,0.000000,89.75000,0.000,180.00\n"
              "2024 AA,,2024 AA,2026-12-27T02:00,30.50,,,2026-12-27T03:00,14.75,5.250000,"
              "-0.25000,12.500,5.25\n");
}

}  // namespace
