// The library against the separately written reference implementation (reference.hpp), on
// random inputs from a fixed seed: dates over six thousand years, eccentricities up to a
// hair below 1, mean anomalies of millions of degrees. Both compute in double precision
// with the same unreduced angles, so they agree to rounding, far inside the 1e-12 relative
// allowed here; a wrong coefficient, term, sign or quadrant shows at 1e-8 or worse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "astro/astro.hpp"
#include "reference.hpp"

namespace {

constexpr double relative = 1e-12;
constexpr unsigned seed = 20240601;
constexpr int samples = 5000;
constexpr double pi = std::numbers::pi;

// Julian days of 2000 BC and AD 4000.
constexpr double earliest_jd = 990557.5;
constexpr double latest_jd = 3182029.5;

class Draw {
public:
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(engine_);
    }
    double log_uniform(double low, double high) {
        return std::exp(uniform(std::log(low), std::log(high)));
    }
    int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    double jd() { return uniform(earliest_jd, latest_jd); }
    // Ordinary orbits, and near-parabolic ones where the substitution converges slowest.
    double eccentricity() {
        return whole(0, 2) == 0 ? 1.0 - std::pow(10.0, -uniform(1.0, 4.0)) : uniform(0.0, 1.0);
    }
    double angle() { return uniform(-720.0, 720.0); }

private:
    std::mt19937_64 engine_{seed};
};

double distance(const astro::SunVector& a, const reference::Vec& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

TEST(Agreement, JulianDays) {
    Draw draw;
    for (int i = 0; i < samples; ++i) {
        const int year = draw.whole(-2000, 4000);
        const int month = draw.whole(1, 12);
        const double day = draw.uniform(0.0, 32.0);
        const int hour = draw.whole(-2, 26);
        const int minute = draw.whole(0, 59);
        const double seconds = draw.uniform(0.0, 60.0);
        const int offset1 = draw.whole(-3, 3);
        const int offset2 = draw.whole(-3, 3);
        const double want = reference::julian_day_ut(hour, minute, offset1, offset2, day, month,
                                                     year, seconds);
        const double got = astro::julian_day_ut(
            static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute),
            static_cast<std::int16_t>(offset1), static_cast<std::int16_t>(offset2), day,
            static_cast<std::int16_t>(month), static_cast<std::int16_t>(year), seconds);
        ASSERT_NEAR(got, want, relative * std::fabs(want))
            << year << "-" << month << "-" << day << " " << hour << ":" << minute;
    }
}

TEST(Agreement, SunVector) {
    Draw draw;
    for (int i = 0; i < samples; ++i) {
        const double jd = draw.jd();
        const reference::SunResult want = reference::sun(jd);
        const astro::SunVector got = astro::sun_coordinates(jd);
        ASSERT_LE(distance(got, want.geocentric), relative * want.radius) << "jd " << jd;
        // The Sun stays on the ecliptic: never farther from the equator than the obliquity.
        ASSERT_LE(std::fabs(std::asin(got.z / want.radius)), want.obliquity + 1e-15) << jd;
    }
}

TEST(Agreement, KeplerEquation) {
    Draw draw;
    for (int i = 0; i < samples; ++i) {
        const double m = draw.uniform(-2.0e6, 2.0e6);
        const double e = draw.eccentricity();
        const double want = reference::kepler(m, e).anomaly;
        ASSERT_NEAR(astro::solve_kepler(m, e), want, relative * std::max(1.0, std::fabs(want)))
            << "M " << m << " e " << e;
    }
}

TEST(Agreement, BodyPlaces) {
    Draw draw;
    for (int i = 0; i < samples; ++i) {
        const double jd = draw.jd();
        const bool comet = draw.whole(0, 1) == 1;
        astro::OrbitElements el{};
        el.kind = comet ? 'c' : 'A';
        el.perihelion_jd = draw.jd();  // up to six thousand years away: huge mean anomalies
        el.semi_major_axis = draw.log_uniform(0.3, 100.0);
        el.eccentricity = draw.eccentricity();
        el.arg_perihelion = draw.angle();
        el.ascending_node = draw.angle();
        el.inclination = draw.uniform(-180.0, 180.0);
        el.period_years = comet ? draw.log_uniform(1.0, 300.0) : 0.0;
        el.mean_daily_motion = comet ? -1.0 : draw.log_uniform(1e-3, 1.5);

        const reference::Elements ref_el{comet,
                                         el.perihelion_jd,
                                         el.period_years,
                                         el.semi_major_axis,
                                         el.eccentricity,
                                         el.arg_perihelion,
                                         el.ascending_node,
                                         el.inclination,
                                         el.mean_daily_motion};
        const astro::SunVector sun = astro::sun_coordinates(jd);
        const reference::Place want = reference::body(ref_el, jd, {sun.x, sun.y, sun.z});
        const astro::Ephemeris got = astro::body_ephemeris(el, jd, sun);

        const double r = reference::length(want.heliocentric);
        const double delta = reference::length(want.geocentric);
        ASSERT_NEAR(got.sun_distance, r, relative * r) << i;
        ASSERT_NEAR(got.earth_distance, delta, relative * delta) << i;
        ASSERT_NEAR(el.mean_daily_motion, want.daily_motion_deg,
                    relative * want.daily_motion_deg)
            << i;

        // The place in the sky, as a unit vector rebuilt from right ascension and declination,
        // against the reference's geocentric direction.
        ASSERT_GE(got.right_ascension, 0.0) << i;
        ASSERT_LT(got.right_ascension, 24.0) << i;
        const double ra = got.right_ascension * 15.0 * pi / 180.0;
        const double dec = got.declination * pi / 180.0;
        const reference::Vec& g = want.geocentric;
        const double dx = std::cos(ra) * std::cos(dec) - g.x / delta;
        const double dy = std::sin(ra) * std::cos(dec) - g.y / delta;
        const double dz = std::sin(dec) - g.z / delta;
        ASSERT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), relative) << i;
    }
}

TEST(Agreement, AsteroidPerihelionPassages) {
    Draw draw;
    for (int i = 0; i < samples; ++i) {
        const double a = draw.log_uniform(0.5, 50.0);
        // Mean daily motion from Kepler's third law, as for a real minor planet.
        const double n = 0.9856076686 / (a * std::sqrt(a));
        const double epoch = draw.jd();
        const double epoch_m = draw.uniform(0.0, 360.0);
        const double computing_jd = draw.jd();
        astro::OrbitElements el{};
        astro::asteroid_perihelion(epoch, epoch_m, n, a, computing_jd, el);
        const reference::Perihelion want = reference::asteroid(epoch, epoch_m, n, a, computing_jd);
        ASSERT_NEAR(el.perihelion_jd, want.jd, relative * want.jd) << i;
        ASSERT_NEAR(el.period_years, want.period_years, relative * want.period_years) << i;
    }
}

}  // namespace
