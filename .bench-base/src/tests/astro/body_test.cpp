// The body's place: the geometry at perihelion and on a circle, the obliquity of date, the
// comet's mean daily motion, and the right ascension's quadrant rule and axis cases.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "astro/astro.hpp"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double jd_1900 = 2415020.0;  // origin of the obliquity polynomial
constexpr double jd_2000 = 2451545.0;
constexpr double computed = 1e-12;     // relative, for values computed through trigonometry

astro::OrbitElements asteroid(double a, double e, double peri, double node, double incl,
                              double perihelion_jd, double daily_motion) {
    return {'A', perihelion_jd, 0.0, a, e, peri, node, incl, daily_motion};
}

const astro::SunVector no_sun{0.0, 0.0, 0.0};

// At perihelion the mean and eccentric anomalies are zero and the body lies a (1 - e) from
// the Sun, whatever the orientation.
TEST(BodyEphemeris, SunDistanceAtPerihelionIsTheNearestPoint) {
    struct Orbit {
        double a, e, peri, node, incl;
    };
    const Orbit orbits[] = {
        {1.0, 0.0, 0.0, 0.0, 0.0},        {2.7675, 0.0758, 73.0, 80.3, 10.6},
        {17.834, 0.967, 111.3, 58.4, 162.3}, {0.387, 0.2056, 29.1, 48.3, 7.0},
    };
    for (const Orbit& o : orbits) {
        astro::OrbitElements el = asteroid(o.a, o.e, o.peri, o.node, o.incl, jd_2000, 0.2);
        const astro::Ephemeris place = astro::body_ephemeris(el, jd_2000, no_sun);
        const double nearest = o.a * (1.0 - o.e);
        EXPECT_NEAR(place.sun_distance, nearest, computed * nearest) << o.a;
        EXPECT_NEAR(place.earth_distance, nearest, computed * nearest) << o.a;
    }
}

// A circular orbit keeps its radius at every date, however many turns the mean anomaly has
// made.
TEST(BodyEphemeris, CircularOrbitKeepsItsRadius) {
    for (double days : {0.0, 1.0, 100.5, -3650.25, 1.0e6}) {
        astro::OrbitElements el = asteroid(5.2, 0.0, 14.0, 100.0, 1.3, jd_2000, 0.083);
        const astro::Ephemeris place = astro::body_ephemeris(el, jd_2000 + days, no_sun);
        EXPECT_NEAR(place.sun_distance, 5.2, computed * 5.2) << days;
    }
}

// With the node, inclination and argument of perihelion such that perihelion lies on the
// ecliptic at longitude 90 degrees, the body seen from the Sun lies at RA 6 h and at a
// declination equal to the obliquity of the date: 23.452294 degrees in 1900, 0.013012 +
// 0.000001 degree less a century later, 4 times the quadratic term less two centuries before.
TEST(BodyEphemeris, ObliquityOfDate) {
    struct Date {
        double jd;
        double obliquity_deg;
    };
    const Date dates[] = {
        {jd_1900, 23.452294},
        {jd_1900 + 36525.0, 23.452294 - 0.013012 - 0.000001},
        {jd_1900 - 2.0 * 36525.0, 23.452294 + 2.0 * 0.013012 - 4.0 * 0.000001},
    };
    for (const Date& d : dates) {
        astro::OrbitElements el = asteroid(1.0, 0.0, 90.0, 0.0, 0.0, d.jd, 1.0);
        const astro::Ephemeris place = astro::body_ephemeris(el, d.jd, no_sun);
        EXPECT_NEAR(place.declination, d.obliquity_deg, 1e-12 * 90.0) << d.jd;
        EXPECT_NEAR(place.right_ascension, 6.0, 1e-12 * 24.0) << d.jd;
    }
}

// A quarter of a period after perihelion on a circle in the ecliptic, the body has moved
// 90 degrees along it: from RA 0 h to 6 h, at the obliquity.
TEST(BodyEphemeris, ComesAQuarterTurnAfterAQuarterPeriod) {
    astro::OrbitElements el = asteroid(1.0, 0.0, 0.0, 0.0, 0.0, jd_1900, 0.25);
    const astro::Ephemeris start = astro::body_ephemeris(el, jd_1900, no_sun);
    EXPECT_EQ(start.right_ascension, 0.0);
    EXPECT_EQ(start.declination, 0.0);
    const astro::Ephemeris later = astro::body_ephemeris(el, jd_1900 + 360.0, no_sun);
    EXPECT_NEAR(later.right_ascension, 6.0, 1e-12 * 24.0);
    EXPECT_NEAR(later.declination, 23.452294 - 0.013012 * 360.0 / 36525.0, 1e-9);
}

TEST(BodyEphemeris, CometGetsItsMeanDailyMotionFromThePeriod) {
    for (char kind : {'C', 'c'}) {
        astro::OrbitElements comet{kind, jd_2000, 4.0, 2.52, 0.6, 10.0, 20.0, 5.0, 123.0};
        astro::body_ephemeris(comet, jd_2000 + 50.0, astro::sun_coordinates(jd_2000 + 50.0));
        EXPECT_EQ(comet.mean_daily_motion, 360.0 / (4.0 * 365.25)) << kind;
    }
}

// The same orbit entered as an asteroid (with the comet's mean daily motion) and as a comet
// (with the period) is the same body; the asteroid's period is never read, NaN included.
TEST(BodyEphemeris, CometAndAsteroidOfTheSameOrbitAgree) {
    const double jd = 2449000.5;
    const astro::SunVector sun = astro::sun_coordinates(jd);
    astro::OrbitElements comet{'C', 2448850.3, 3.3, 2.2, 0.85, 186.2, 334.7, 11.9, 0.0};
    astro::OrbitElements rock{'a', 2448850.3, std::numeric_limits<double>::quiet_NaN(), 2.2, 0.85,
                              186.2, 334.7, 11.9, 360.0 / (3.3 * 365.25)};
    const astro::Ephemeris c = astro::body_ephemeris(comet, jd, sun);
    const astro::Ephemeris a = astro::body_ephemeris(rock, jd, sun);
    EXPECT_EQ(c.right_ascension, a.right_ascension);
    EXPECT_EQ(c.declination, a.declination);
    EXPECT_EQ(c.sun_distance, a.sun_distance);
    EXPECT_EQ(c.earth_distance, a.earth_distance);
    EXPECT_TRUE(std::isnan(rock.period_years));
    EXPECT_EQ(rock.mean_daily_motion, 360.0 / (3.3 * 365.25));
}

// A body at the Sun (semi-major axis 0) sits where the Sun's vector points, so the vector
// passed as the Sun's is the geocentric one itself: a direct handle on the quadrant rule.
struct Direction {
    double xi, eta, zeta;
    double ra_hours, dec_deg;
    double tolerance;  // hours and degrees
    const char* why;
};

constexpr double exact = 0.0;
const Direction directions[] = {
    {1.0, 1.0, 0.0, 3.0, 0.0, 1e-14, "first quadrant"},
    {-1.0, 1.0, 0.0, 9.0, 0.0, 1e-14, "second quadrant"},
    {-1.0, -1.0, 0.0, 15.0, 0.0, 1e-14, "third quadrant"},
    {1.0, -1.0, 0.0, 21.0, 0.0, 1e-14, "fourth quadrant"},
    {1.0, -1e-9, 0.0, 24.0 - 1e-9 * 12.0 / pi, 0.0, 1e-14, "just below 24 h"},
    {1.0, 0.0, 0.0, 0.0, 0.0, exact, "axis: 0 h"},
    {-1.0, 0.0, 0.0, 12.0, 0.0, exact, "axis: exactly 12 h"},
    {0.0, 2.0, 0.0, 6.0, 0.0, exact, "axis: exactly 6 h"},
    {0.0, -2.0, 0.0, 18.0, 0.0, exact, "axis: exactly 18 h"},
    {1.0, std::sqrt(3.0), 2.0, 4.0, 45.0, 1e-13, "RA 60 degrees, declination 45"},
    {0.0, 0.0, 3.0, 0.0, 90.0, exact, "north celestial pole"},
    {0.0, 0.0, -3.0, 0.0, -90.0, exact, "south celestial pole"},
    {0.0, 0.0, 0.0, 0.0, 0.0, exact, "zero vector: no direction, 0 h and 0 degrees"},
};

TEST(BodyEphemeris, RightAscensionQuadrantsAndAxes) {
    for (const Direction& d : directions) {
        astro::OrbitElements at_sun = asteroid(0.0, 0.0, 0.0, 0.0, 0.0, jd_2000, 1.0);
        const astro::Ephemeris place =
            astro::body_ephemeris(at_sun, jd_2000, astro::SunVector{d.xi, d.eta, d.zeta});
        EXPECT_NEAR(place.right_ascension, d.ra_hours, d.tolerance) << d.why;
        EXPECT_NEAR(place.declination, d.dec_deg, d.tolerance) << d.why;
        EXPECT_EQ(place.sun_distance, 0.0) << d.why;
        EXPECT_NEAR(place.earth_distance,
                    std::sqrt(d.xi * d.xi + d.eta * d.eta + d.zeta * d.zeta), 1e-15)
            << d.why;
    }
}

}  // namespace
