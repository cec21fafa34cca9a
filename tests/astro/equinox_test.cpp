// Reduction of elements and places between equinoxes, against the worked examples of Meeus,
// Astronomical Algorithms (2nd ed., chapter 24). Meeus uses the older (IAU 1976) precession
// angles; the IAU 2006 model of ERFA agrees with them to about 1e-4 degree over two
// centuries, which sets the tolerance.

#include <gtest/gtest.h>

#include <cmath>

#include "astro/astro.hpp"

namespace {

constexpr double b1744_jd = 2358042.5305;
constexpr double b1950_jd = 2433282.4235;
constexpr double model_difference = 2e-4;  // degrees, IAU 1976 against IAU 2006
constexpr double computed = 1e-9;          // degrees, for round trips through rotations

struct Reduction {
    const char* source;
    double from_jd, to_jd;
    astro::Orbit from;
    double inclination, arg_perihelion, ascending_node;  // degrees, expected
};

TEST(Equinox, RotatedOrbitsMatchPublishedReductions) {
    const Reduction cases[] = {
        {"Meeus example 24.a", b1744_jd, b1950_jd, {1, 0.5, 151.4486, 45.7481, 47.1220},
         47.1380, 151.4782, 48.6037},
        {"Meeus example 24.b", b1950_jd, astro::j2000_jd,
         {1, 0.5, 186.24444, 334.04096, 11.93911}, 11.94524, 186.23352, 334.75006},
    };
    for (const Reduction& c : cases) {
        const astro::Orbit o =
            astro::rotate_orbit(c.from, astro::ecliptic_precession(c.from_jd, c.to_jd));
        EXPECT_NEAR(o.inclination, c.inclination, model_difference) << c.source;
        EXPECT_NEAR(o.arg_perihelion, c.arg_perihelion, model_difference) << c.source;
        EXPECT_NEAR(o.ascending_node, c.ascending_node, model_difference) << c.source;
        EXPECT_EQ(o.semi_major_axis, c.from.semi_major_axis) << c.source;
        EXPECT_EQ(o.eccentricity, c.from.eccentricity) << c.source;
    }
}

// A nearly equatorial orbit: its node moves by almost half a degree in two centuries, with
// no special case in the reduction (Meeus, the remark after example 24.a).
TEST(Equinox, NearlyEquatorialOrbitNeedsNoSpecialCase) {
    const astro::Orbit from{1, 0.5, 151.4486, 45.7481, 0.5};
    const astro::Orbit o =
        astro::rotate_orbit(from, astro::ecliptic_precession(b1744_jd, b1950_jd));
    EXPECT_NEAR(o.inclination, 0.5164, model_difference);
    EXPECT_NEAR(o.ascending_node, 46.2128, 2 * model_difference);
    // The longitude of perihelion (node + argument) advances by the general precession,
    // about 2.87 degrees in 206 years, whatever the node does.
    const double perihelion_longitude = o.ascending_node + o.arg_perihelion;
    EXPECT_NEAR(perihelion_longitude - (from.ascending_node + from.arg_perihelion), 2.87, 0.01);
}

TEST(Equinox, ThereAndBackIsTheIdentity) {
    const astro::Orbit from{2.7676569, 0.0775571, 73.73161, 80.28698, 10.58862};
    const double date = 2461397.5;  // 2026 December 23
    const astro::Orbit there =
        astro::rotate_orbit(from, astro::ecliptic_precession(astro::j2000_jd, date));
    const astro::Orbit back =
        astro::rotate_orbit(there, astro::ecliptic_precession(date, astro::j2000_jd));
    EXPECT_NEAR(back.inclination, from.inclination, computed);
    EXPECT_NEAR(back.ascending_node, from.ascending_node, computed);
    EXPECT_NEAR(back.arg_perihelion, from.arg_perihelion, computed);
    // 27 years of general precession, 50.29 arcseconds a year, move the node of a low
    // inclination orbit by about that much.
    EXPECT_NEAR(there.ascending_node - from.ascending_node, 26.98 * 50.29 / 3600, 0.02);
}

// The place of date referred back to J2000: a star at the J2000 equinox direction (RA 0,
// Dec 0) seen in 2026 moves by the precession in right ascension, 3.07 s of time a year.
TEST(Equinox, PlaceOfDateReferredToJ2000) {
    const double date = 2461397.5;
    const double years = (date - astro::j2000_jd) / 365.25;
    const astro::Ephemeris of_date{0.0 + years * 3.0749 / 3600, years * 20.043 / 3600, 1, 2};
    const astro::Ephemeris j2000 = astro::rotate_place(of_date, astro::equator_to_j2000(date));
    // The direction back at RA 0 h (or just below 24 h) and Dec 0, to the frame bias.
    const double ra_seconds = std::remainder(j2000.right_ascension, 24.0) * 3600;
    EXPECT_NEAR(ra_seconds, 0.0, 0.05);
    EXPECT_NEAR(j2000.declination * 3600, 0.0, 0.1);
    EXPECT_GE(j2000.right_ascension, 0.0);
    EXPECT_LT(j2000.right_ascension, 24.0);
    EXPECT_EQ(j2000.sun_distance, 1);
    EXPECT_EQ(j2000.earth_distance, 2);
}

// The element reader takes G from -0.2976 to 1: over that range the H, G law gives a
// magnitude at every phase angle, and outside it no number at some angle (near 81 degrees
// just below, from 20 degrees at G = -1; near 180 above).
TEST(Observing, MagnitudeLawHoldsOverTheSlopesTheReaderTakes) {
    for (const double g : {-0.2976, -0.15, 0.0, 0.15, 0.5, 1.0}) {
        for (int tenth = 0; tenth < 1800; ++tenth) {
            const double phase = tenth / 10.0;
            ASSERT_TRUE(std::isfinite(astro::minor_planet_magnitude(10, g, 1, 1, phase)))
                << "G " << g << ", phase " << phase;
        }
    }
    EXPECT_FALSE(std::isfinite(astro::minor_planet_magnitude(10, -1.0, 1, 1, 20.0)));
    EXPECT_FALSE(std::isfinite(astro::minor_planet_magnitude(10, -0.2977, 1, 1, 81.0)));
    EXPECT_FALSE(std::isfinite(astro::minor_planet_magnitude(10, 1.01, 1, 1, 179.9)));
}

// The Minor Planet Center's ephemerides: the distances and angles they print, and the
// magnitude those give by the laws of the element files.
TEST(Observing, MagnitudesAndAnglesMatchPublishedEphemerides) {
    // 2024 AA on 2024 June 15 (H 27.41, G 0.15): r 1.819, delta 1.451, phase 33.9, V 30.9;
    // the Earth-Sun distance of that date is 1.0159 AU.
    const astro::Ephemeris aa{0, 0, 1.819, 1.451};
    const astro::Aspect aa_aspect = astro::aspect(aa, 1.0159);
    EXPECT_NEAR(aa_aspect.phase_angle, 33.9, 0.05);
    EXPECT_NEAR(astro::minor_planet_magnitude(27.41, 0.15, 1.819, 1.451, 33.9), 30.9, 0.05);

    // C/1995 O1 on 2020 May 31 (H -2.0, k 4.0): r 43.621, delta 43.266, elongation 109.9,
    // phase 1.3, m1 22.6; the Earth-Sun distance is 1.0139 AU.
    const astro::Ephemeris hb{0, 0, 43.621, 43.266};
    const astro::Aspect hb_aspect = astro::aspect(hb, 1.0139);
    EXPECT_NEAR(hb_aspect.elongation, 109.9, 0.05);
    EXPECT_NEAR(hb_aspect.phase_angle, 1.3, 0.05);
    EXPECT_NEAR(astro::comet_magnitude(-2.0, 4.0, 43.621, 43.266), 22.6, 0.05);
}

// The degenerate triangles: opposition and conjunction, where rounding could push the
// cosines past one.
TEST(Observing, AnglesOfACollinearTriangleStayDefined) {
    const astro::Aspect opposition = astro::aspect({0, 0, 2.0, 1.0}, 1.0);
    EXPECT_DOUBLE_EQ(opposition.elongation, 180.0);
    EXPECT_DOUBLE_EQ(opposition.phase_angle, 0.0);
    const astro::Aspect behind_sun = astro::aspect({0, 0, 0.1 + 0.2, 1.0 + 0.3}, 1.0);
    EXPECT_FALSE(std::isnan(behind_sun.elongation));
    EXPECT_FALSE(std::isnan(behind_sun.phase_angle));
}

}  // namespace
