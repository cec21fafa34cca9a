// The Sun's geocentric vector against the sky: a published solar position, the instant of an
// equinox and of a solstice, and the geometry the vector must keep on every date.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/astro.hpp"

namespace {

constexpr double pi = std::numbers::pi;

struct Polar {
    double ra_deg;   // 0 to 360
    double dec_deg;
    double radius;   // AU
};

Polar polar(const astro::SunVector& s) {
    const double radius = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    double ra = std::atan2(s.y, s.x) * 180.0 / pi;
    if (ra < 0.0) {
        ra += 360.0;
    }
    return {ra, std::asin(s.z / radius) * 180.0 / pi, radius};
}

// The low-precision solar theory is good to about 0.01 degree in longitude and 1e-5 AU in
// distance; the published places below are from full theories.
constexpr double method_deg = 0.01;
constexpr double method_au = 2e-5;

struct PublishedPlace {
    double jd;
    double ra_deg, dec_deg, radius_au;
    const char* source;
};

const PublishedPlace published[] = {
    // The classic worked example of an apparent solar place, 1992 October 13.0; the full
    // theory gives RA 13h 13m 30.749s, Dec -7d 47' 01.74", R 0.99760775 AU.
    {2448908.5, (13.0 + 13.0 / 60.0 + 30.749 / 3600.0) * 15.0,
     -(7.0 + 47.0 / 60.0 + 1.74 / 3600.0), 0.99760775, "1992 Oct 13.0, full theory"},
};

TEST(SunCoordinates, PublishedPlace) {
    for (const PublishedPlace& p : published) {
        const Polar got = polar(astro::sun_coordinates(p.jd));
        EXPECT_NEAR(got.ra_deg, p.ra_deg, method_deg) << p.source;
        EXPECT_NEAR(got.dec_deg, p.dec_deg, method_deg) << p.source;
        EXPECT_NEAR(got.radius, p.radius_au, method_au) << p.source;
    }
}

// At the origin of the time argument every polynomial is its constant term, and the formula
// can be followed by hand: apparent longitude 279.6408 degrees with all its terms, obliquity
// 23.45181, so tan RA = cos(23.45181) tan(279.6408) and sin Dec = sin(23.45181) sin(279.6408).
// Nine days after the December solstice the Sun is below the equator and east of RA 18 h,
// near the Earth's perihelion.
TEST(SunCoordinates, AtTheOriginOfTime) {
    const astro::SunVector s = astro::sun_coordinates(2415020.0);
    EXPECT_GT(s.x, 0.0);
    EXPECT_LT(s.y, 0.0);
    EXPECT_LT(s.z, 0.0);
    const Polar got = polar(s);
    // The hand computation is carried to four or five decimals.
    EXPECT_NEAR(got.ra_deg / 15.0, 18.6994, 1e-4);
    EXPECT_NEAR(got.dec_deg, -23.1012, 1e-4);
    EXPECT_NEAR(got.radius, 0.98327, 1e-5);
}

// The right ascension crosses 0 h at the March equinox, 2000 March 20 at 07:35 UT
// (published): the vector's y changes sign there while x stays positive, with no jump.
// Two hours and a half either side is about 0.1 degree of solar motion, ten times the
// method's error.
TEST(SunCoordinates, WrapsThroughTheMarchEquinox) {
    const double equinox = 2451623.5 + (7.0 + 35.0 / 60.0) / 24.0;
    const double margin = 0.1;  // days
    const astro::SunVector before = astro::sun_coordinates(equinox - margin);
    const astro::SunVector after = astro::sun_coordinates(equinox + margin);
    EXPECT_LT(before.y, 0.0);
    EXPECT_GT(after.y, 0.0);
    EXPECT_GT(before.x, 0.9);
    EXPECT_GT(after.x, 0.9);
    EXPECT_GT(polar(before).ra_deg, 359.8);
    EXPECT_LT(polar(after).ra_deg, 0.2);
}

// One date in each quadrant of right ascension: the quadrant rule has to put the Sun in the
// right one, the published dates of the equinoxes and solstices of 2000 fencing it in.
struct QuadrantCase {
    double jd;
    double ra_low_deg, ra_high_deg;
    const char* when;
};

const QuadrantCase quadrants[] = {
    {2451680.5, 0.0, 90.0, "2000 May 16, between the March equinox and the June solstice"},
    {2451772.5, 90.0, 180.0, "2000 August 16"},
    {2451863.5, 180.0, 270.0, "2000 November 15"},
    {2451955.5, 270.0, 360.0, "2001 February 15"},
};

TEST(SunCoordinates, RightAscensionInEachQuadrant) {
    for (const QuadrantCase& c : quadrants) {
        const double ra = polar(astro::sun_coordinates(c.jd)).ra_deg;
        EXPECT_GT(ra, c.ra_low_deg) << c.when;
        EXPECT_LT(ra, c.ra_high_deg) << c.when;
    }
}

// At the June solstice of 2000 (June 21, 01:48 UT, published) the declination is the
// true obliquity of date: 23.4393 degrees mean, less about 5 arcseconds of nutation.
TEST(SunCoordinates, DeclinationAtTheJuneSolsticeIsTheObliquity) {
    const double solstice = 2451716.5 + (1.0 + 48.0 / 60.0) / 24.0;
    EXPECT_NEAR(polar(astro::sun_coordinates(solstice)).dec_deg, 23.438, method_deg);
}

}  // namespace
