// What the command line tells an observer of a body's orbit: the rough runoff of the MPC's
// uncertainty parameter U.

#include <gtest/gtest.h>

#include "cli/cli.hpp"

namespace {

// The MPC's bands of RUNOFF (arcseconds a decade) by U: 0 up to 1.0, 1 to 4.4, ..., 8 to
// 146502, 9 above; the runoff ten years from the epoch lies within U's band, and grows with
// the years from the epoch (a year at least); none without a digit U.
TEST(Observing, RunoffFollowsTheBandsOfU) {
    const double upper[] = {1.0, 4.4, 19.6, 86.5, 382, 1692, 7488, 33121, 146502, 1e300};
    elements::Entry entry;
    entry.epoch_jd = 2461000.5;
    for (int u = 0; u <= 9; ++u) {
        SCOPED_TRACE(u);
        entry.uncertainty = static_cast<char>('0' + u);
        const double decade = *cli::orbit_runoff(entry, *entry.epoch_jd + 3652.5);
        EXPECT_LT(decade, upper[u]);
        EXPECT_GT(decade, u == 0 ? 0.0 : upper[u - 1]);
        EXPECT_DOUBLE_EQ(*cli::orbit_runoff(entry, *entry.epoch_jd - 2 * 3652.5), 2 * decade);
        EXPECT_DOUBLE_EQ(*cli::orbit_runoff(entry, *entry.epoch_jd + 30), decade / 10);
    }
    for (const char none : {'\0', 'E', 'D', 'F'}) {
        entry.uncertainty = none;
        EXPECT_FALSE(cli::orbit_runoff(entry, *entry.epoch_jd));
    }
}

}  // namespace

// The night --tonight lists without --date: the one whose span (local mean noon to noon)
// holds the moment, or the next once its darkness is over (its sunrise, without darkness).
// Bucharest's span of 2026-12-26 runs from 10:16 UTC, dark 16:27 to 04:05; Maunakea's,
// west, from 22:22 UTC, dark 05:09 to 15:36 of the 27th; Berlin's midsummer night has no
// darkness and its sunrise at 02:43.
TEST(Observing, TheComingNight) {
    constexpr double dec26 = 2461400.5, jun21 = 2461577.5, hour = 1.0 / 24;
    struct Case {
        const char* what;
        astro::Site site;
        double now, night;
    };
    const Case cases[] = {
        {"Bucharest, the afternoon", {44.4268, 26.1025, 80}, dec26 + 12 * hour, dec26},
        {"Bucharest, after midnight in the dark", {44.4268, 26.1025, 80}, dec26 + 26 * hour, dec26},
        {"Bucharest, after the dark, before noon", {44.4268, 26.1025, 80}, dec26 + 28.5 * hour,
         dec26 + 1},
        {"Bucharest, the morning before the span", {44.4268, 26.1025, 80}, dec26 + 9 * hour, dec26},
        {"Bucharest, the next span", {44.4268, 26.1025, 80}, dec26 + 35 * hour, dec26 + 1},
        {"Maunakea, its midnight", {19.8207, -155.468, 4205}, dec26 + 34 * hour, dec26},
        {"Maunakea, its dawn", {19.8207, -155.468, 4205}, dec26 + 40 * hour, dec26 + 1},
        {"Maunakea, its afternoon", {19.8207, -155.468, 4205}, dec26 + 23 * hour, dec26},
        {"Berlin, before sunrise", {52.52, 13.40, 40}, jun21 + 25 * hour, jun21},
        {"Berlin, after sunrise", {52.52, 13.40, 40}, jun21 + 27 * hour, jun21 + 1},
    };
    for (const Case& c : cases) {
        cli::Request request;
        request.site = c.site;
        request.tonight = true;
        EXPECT_EQ(cli::night_date_for(request, c.now), c.night) << c.what;
    }
}
