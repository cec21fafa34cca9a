// Every element set the dialogue accepts gives a place in the sky: random elliptic orbits
// (0 <= e < 1, a > 0, period and mean motion > 0, any orientation) at random dates over
// six thousand years, each through the same road the programs take (for an asteroid the
// perihelion passage derived again for the date, then the Sun, then the body). Every field
// of the result must be a finite number in its range, and the calls must keep returning:
// the loop as a whole has a deadline far above its normal cost, so a call that spins shows
// as a failure instead of a hung test.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <variant>

#include "astro/astro.hpp"

namespace {

// Julian days of 2000 BC and AD 4000: the dates a user of the programs may plausibly type.
constexpr double earliest_jd = 990557.5;
constexpr double latest_jd = 3182029.5;
constexpr int samples = 20000;
// The samples take a few tens of milliseconds; even a sanitizer build is far below this.
constexpr std::chrono::seconds deadline{120};
constexpr int failures_shown = 10;

class Draw {
public:
    explicit Draw(unsigned seed) : engine_(seed) {}

    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(engine_);
    }
    // Spread evenly over the orders of magnitude between low and high.
    double log_uniform(double low, double high) {
        return std::exp(uniform(std::log(low), std::log(high)));
    }
    int index(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }

    // Circular orbits, ordinary ones, and the near-parabolic ones where Kepler's equation is
    // hardest to solve by substitution.
    double eccentricity() {
        switch (index(4)) {
        case 0: return 0.0;
        case 1: return 1.0 - std::pow(10.0, -uniform(1.0, 9.0));
        default: return uniform(0.0, 1.0);
        }
    }

private:
    std::mt19937_64 engine_;
};

std::string describe(const astro::Body& body, double jd, const astro::Ephemeris& place) {
    const astro::Orbit& o = body.orbit;
    char motion[200];
    if (const auto* comet = std::get_if<astro::CometMotion>(&body.motion)) {
        std::snprintf(motion, sizeof motion, "comet T %.17g P %.17g", comet->perihelion_jd,
                      comet->period_years);
    } else {
        const auto& asteroid = std::get<astro::AsteroidMotion>(body.motion);
        std::snprintf(motion, sizeof motion, "asteroid epoch %.17g M %.17g n %.17g",
                      asteroid.epoch_jd, asteroid.epoch_mean_anomaly,
                      asteroid.mean_daily_motion);
    }
    char text[700];
    std::snprintf(text, sizeof text,
                  "%s a %.17g e %.17g w %.17g node %.17g i %.17g at JD %.17g: RA %.17g "
                  "dec %.17g earth %.17g sun %.17g",
                  motion, o.semi_major_axis, o.eccentricity, o.arg_perihelion,
                  o.ascending_node, o.inclination, jd, place.right_ascension,
                  place.declination, place.earth_distance, place.sun_distance);
    return text;
}

bool in_range(const astro::Ephemeris& place) {
    return std::isfinite(place.right_ascension) && std::isfinite(place.declination) &&
           std::isfinite(place.earth_distance) && std::isfinite(place.sun_distance) &&
           place.right_ascension >= 0 && place.right_ascension < 24 &&
           place.declination >= -90 && place.declination <= 90 && place.earth_distance >= 0 &&
           place.sun_distance >= 0;
}

TEST(Finiteness, EveryAcceptedElementSetGivesAFinitePlaceInRange) {
    Draw draw(20240601);
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    for (int i = 0; i < samples && failures < failures_shown; ++i) {
        // Checked at every sample, so a call that spins ends the test at the next one
        // instead of after all of them.
        ASSERT_LT(std::chrono::steady_clock::now() - start, deadline) << "at sample " << i;
        astro::Body body{};
        astro::Orbit& o = body.orbit;
        const bool comet = draw.index(2) == 0;
        o.semi_major_axis = draw.log_uniform(0.05, 500.0);
        o.eccentricity = draw.eccentricity();
        o.arg_perihelion = draw.uniform(-1080.0, 1080.0);
        o.ascending_node = draw.uniform(-1080.0, 1080.0);
        o.inclination = draw.uniform(-360.0, 360.0);
        if (comet) {
            const double perihelion_jd = draw.uniform(earliest_jd, latest_jd);
            body.motion = astro::CometMotion{perihelion_jd, draw.log_uniform(0.5, 10000.0)};
        } else {
            const double motion = draw.log_uniform(1e-4, 5.0);
            const double epoch_jd = draw.uniform(earliest_jd, latest_jd);
            body.motion = astro::AsteroidMotion{epoch_jd, draw.uniform(-720.0, 720.0), motion};
        }
        const double jd = draw.uniform(earliest_jd, latest_jd);
        const astro::Ephemeris place = astro::place(body, jd);
        if (!in_range(place)) {
            ADD_FAILURE() << describe(body, jd, place);
            ++failures;
        }
    }
}

}  // namespace
