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

#include "dialogue/dialogue.hpp"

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

std::string describe(const dialogue::Body& body, double jd, const astro::Ephemeris& place) {
    const astro::OrbitElements& e = body.elements;
    char text[600];
    std::snprintf(text, sizeof text,
                  "kind %c T %.17g P %.17g a %.17g e %.17g w %.17g node %.17g i %.17g n %.17g "
                  "epoch %.17g M %.17g at JD %.17g: RA %.17g dec %.17g earth %.17g sun %.17g",
                  e.kind, e.perihelion_jd, e.period_years, e.semi_major_axis, e.eccentricity,
                  e.arg_perihelion, e.ascending_node, e.inclination, e.mean_daily_motion,
                  body.epoch_jd, body.epoch_mean_anomaly, jd, place.right_ascension,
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
    constexpr char kinds[] = {'A', 'a', 'C', 'c'};
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    for (int i = 0; i < samples && failures < failures_shown; ++i) {
        dialogue::Body body;
        astro::OrbitElements& e = body.elements;
        e.kind = kinds[draw.index(4)];
        e.semi_major_axis = draw.log_uniform(0.05, 500.0);
        e.eccentricity = draw.eccentricity();
        e.arg_perihelion = draw.uniform(-1080.0, 1080.0);
        e.ascending_node = draw.uniform(-1080.0, 1080.0);
        e.inclination = draw.uniform(-360.0, 360.0);
        if (dialogue::is_comet(e.kind)) {
            e.perihelion_jd = draw.uniform(earliest_jd, latest_jd);
            e.period_years = draw.log_uniform(0.5, 10000.0);
        } else {
            e.mean_daily_motion = draw.log_uniform(1e-4, 5.0);
            body.epoch_jd = draw.uniform(earliest_jd, latest_jd);
            body.epoch_mean_anomaly = draw.uniform(-720.0, 720.0);
        }
        const double jd = draw.uniform(earliest_jd, latest_jd);
        const dialogue::Body typed = body;
        const astro::Ephemeris place = dialogue::ephemeris_at(body, jd);
        if (!in_range(place)) {
            ADD_FAILURE() << describe(typed, jd, place);
            ++failures;
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, deadline);
}

}  // namespace
