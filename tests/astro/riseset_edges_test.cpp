// Rising, transit and setting at the edges of their computation, against PyEphem (pressure
// 0, horizon -0:34, the centre; tools/observer/riseset_edges_reference.py): a pass that
// grazes the horizon from below, one that dips under it for half an hour, a star that rises
// twice in the night's span (which rising is taken: the one of its time up in the dark),
// and sites either side of the date line, whose spans begin a day apart in UTC.

#include <gtest/gtest.h>

#include <cmath>

#include "astro/observer.hpp"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double second = 1.0 / 86400;

// A star: a body a million AU away in a fixed direction of the ICRF.
astro::BodyPosition star(double ra_h, double dec_deg) {
    constexpr double far_au = 1e6;
    const double ra = ra_h * 15.0 * pi / 180, dec = dec_deg * pi / 180;
    const astro::Cartesian p{far_au * std::cos(dec) * std::cos(ra),
                             far_au * std::cos(dec) * std::sin(ra), far_au * std::sin(dec)};
    return [=](double) { return p; };
}

struct Edge {
    const char* name;
    astro::Site site;
    double date;
    double ra, dec;                          // hours, degrees (J2000)
    double span_start;                       // PyEphem's local mean noon
    double rise, transit, set;               // PyEphem's events of the pass in the dark
    double tolerance_s;                      // a grazing pass's times are flat
};

const Edge edges[] = {
    // 27 minutes above the horizon, culminating 0.05 degree over it: the rising and setting
    // between two samples of the 20-minute step.
    {"grazing from below", {50.0, 0.0, 0.0}, 2461399.5, 6.0, -40.5167, 2461400.0,
     2461400.4785353, 2461400.4881313, 2461400.4977272, 30},
    // 27 minutes under it at the lower culmination: the rising just before the span's
    // start, found past it, and the setting at the next dip.
    {"dipping under", {50.0, 0.0, 0.0}, 2461399.5, 6.0, 39.3833, 2461400.0, 2461399.9994861,
     2461400.4888337, 2461400.9781853, 30},
    {"west of the date line", {-17.7, -179.8, 10.0}, 2461399.5, 2.0, 10.0, 2461400.499444,
     2461400.5784459, 2461400.8203818, 2461401.0623179, 3},
    {"east of the date line", {-17.7, 179.8, 10.0}, 2461399.5, 2.0, 10.0, 2461399.500556,
     2461399.5822845, 2461399.8242205, 2461400.0661565, 3},
    // Rises 3 minutes after the span begins and again 4 minutes before it ends: the first
    // rising, whose pass holds the dark, not the second.
    {"rising twice in the span", {44.4268, 26.1025, 80.0}, 2461399.5, 1.0177273782484542, 10.0,
     2461399.927493, 2461399.9295764, 2461400.2091544, 2461400.4887324, 3},
};

TEST(RiseSetEdges, ThePassInTheDarkAsPyEphemHasIt) {
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        const astro::Night n = astro::night_of(e.site, e.date, false);
        EXPECT_NEAR(n.start, e.span_start, 2 * second);
        const astro::BodyNight b = astro::body_night(n, star(e.ra, e.dec));
        EXPECT_EQ(b.horizon, astro::Horizon::rises_or_sets);
        ASSERT_TRUE(b.rise && b.transit && b.set && b.best);
        EXPECT_NEAR(*b.rise, e.rise, e.tolerance_s * second);
        EXPECT_NEAR(*b.transit, e.transit, 3 * second);
        EXPECT_NEAR(*b.set, e.set, e.tolerance_s * second);
        // The best time is in the dark, within the pass.
        ASSERT_FALSE(n.dark.empty());
        EXPECT_GE(*b.best, *b.rise);
        EXPECT_LE(*b.best, *b.set);
    }
}

}  // namespace
