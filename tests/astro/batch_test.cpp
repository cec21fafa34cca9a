// Places in blocks against the one-at-a-time routines, bit for bit: tables of one body over
// many dates (comets up to e = 0.99, asteroids near and far from their epoch), catalogues of
// many bodies at one date, chunk and lane boundaries, Kepler's lanes on their own, and the
// kept perihelion stepping on the elements that would make the plain stepping run for ever
// or for a million steps a date.

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "astro/astro.hpp"
#include "astro/engine.hpp"

namespace {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Field by field on the bits, so that a NaN or a signed zero counts as a value too.
::testing::AssertionResult same_place(const astro::Ephemeris& got, const astro::Ephemeris& want) {
    if (bits(got.right_ascension) == bits(want.right_ascension) &&
        bits(got.declination) == bits(want.declination) &&
        bits(got.sun_distance) == bits(want.sun_distance) &&
        bits(got.earth_distance) == bits(want.earth_distance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << got.right_ascension << " " << got.declination << " "
           << got.earth_distance << " " << got.sun_distance << ", scalar "
           << want.right_ascension << " " << want.declination << " " << want.earth_distance
           << " " << want.sun_distance;
}

// Published-like bodies: 1P/Halley (e 0.967), 67P, 1 Ceres far from and near its epoch.
const astro::Body halley{{17.8341, 0.967143, 111.3325, 58.4202, 162.2627},
                         astro::CometMotion{2446470.95895, 75.3142}};
const astro::Body churyumov{{3.4567, 0.649714, 22.1309, 36.3352, 3.8718},
                            astro::CometMotion{2459520.561659, 6.42513}};
const astro::Body ceres{{2.7660, 0.0789, 73.9188, 80.4930, 10.5835},
                        astro::AsteroidMotion{2451800.5, 6.3, 0.2142525}};

// Random bodies of both kinds, a third of the comets at e 0.95 to 0.99.
std::vector<astro::Body> random_bodies(int count, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<astro::Body> bodies;
    for (int k = 0; k < count; ++k) {
        const double a = 0.3 + 40.0 * u(rng);
        const double e = k % 3 == 0 ? 0.95 + 0.04 * u(rng) : 0.95 * u(rng);
        const astro::Orbit orbit{a, e, 360.0 * u(rng), 360.0 * u(rng), 180.0 * u(rng)};
        const double period = a * std::sqrt(a);
        if (k % 2 == 0) {
            bodies.push_back({orbit, astro::CometMotion{2440000.0 + 30000.0 * u(rng), period}});
        } else {
            bodies.push_back({orbit, astro::AsteroidMotion{2440000.0 + 30000.0 * u(rng),
                                                           360.0 * u(rng), 0.9856 / period}});
        }
    }
    return bodies;
}

// The table's dates as orbtab forms them: a running sum from the start.
std::vector<astro::Instant> table_instants(double start, double step, std::size_t lines) {
    std::vector<astro::Instant> at;
    double jd = start;
    for (std::size_t k = 0; k < lines; ++k) {
        at.push_back(astro::instant_at(jd));
        jd = jd + step;
    }
    return at;
}

void expect_table_matches(const astro::Body& body, const std::vector<astro::Instant>& at,
                          const char* what) {
    const astro::PreparedBody prepared =
        astro::prepare(body, at.front().jd, at.back().jd);
    std::vector<astro::Ephemeris> got(at.size());
    astro::places(prepared, at, got);
    for (std::size_t k = 0; k < at.size(); ++k) {
        ASSERT_TRUE(same_place(got[k], astro::place(body, at[k].jd)))
            << what << ", line " << k << ", jd " << at[k].jd;
    }
}

// The Sun of many dates in lanes, and the instants built on it, against the Sun of each
// date alone: runs that end inside a group of lanes, dates centuries apart side by side.
TEST(PlacesInBlocks, InstantsAreTheSunOfEachDate) {
    std::vector<double> days = {2415020.0, 2446499.5, 2451545.0, 2460000.25, 1721057.5,
                                2816787.5, -1e6,      5e6,       0.0};
    std::mt19937_64 rng(8);
    std::uniform_real_distribution<double> u(1500000.0, 3000000.0);
    for (int k = 0; k < 1000; ++k) days.push_back(k % 2 ? u(rng) : 2446000.5 + 0.37 * k);
    for (std::size_t n : {std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{5},
                          std::size_t{63}, std::size_t{65}, days.size()}) {
        std::vector<astro::Instant> instants(n);
        astro::instants_at(days.data(), instants.data(), n);
        for (std::size_t k = 0; k < n; ++k) {
            const astro::SunVector sun = astro::sun_coordinates(days[k]);
            const astro::Instant one = astro::instant_at(days[k]);
            ASSERT_EQ(bits(instants[k].sun.x), bits(sun.x)) << days[k];
            ASSERT_EQ(bits(instants[k].sun.y), bits(sun.y)) << days[k];
            ASSERT_EQ(bits(instants[k].sun.z), bits(sun.z)) << days[k];
            ASSERT_EQ(bits(instants[k].cos_obliquity), bits(one.cos_obliquity)) << days[k];
            ASSERT_EQ(bits(instants[k].sin_obliquity), bits(one.sin_obliquity)) << days[k];
        }
    }
}

// Full tables of the real bodies, daily and by odd steps, past Halley's perihelion (where
// the iteration runs to its cap) and thousands of years from Ceres' epoch.
TEST(PlacesInBlocks, TablesOfOneBody) {
    struct Case {
        const astro::Body* body;
        double start, step;
        std::size_t lines;
        const char* what;
    };
    const Case cases[] = {
        {&halley, 2446399.5, 1.0, 3000, "Halley through perihelion, daily"},
        {&halley, 2446470.0, 0.01, 300, "Halley at perihelion, 0.01 day"},
        {&churyumov, 2459400.5, 0.1, 2000, "67P by 0.1 day"},
        {&ceres, 2446499.5, 1.0, 2000, "Ceres daily"},
        {&ceres, 1000000.5, 365.25, 1000, "Ceres over a thousand years, far from its epoch"},
        {&ceres, 2500000.5, -3.0, 700, "Ceres backwards"},
    };
    for (const Case& c : cases) {
        expect_table_matches(*c.body, table_instants(c.start, c.step, c.lines), c.what);
    }
}

// Block sizes around the chunk (256) and the lanes (8): the first and last places of every
// chunk and a last chunk of one.
TEST(PlacesInBlocks, ChunkAndLaneBoundaries) {
    for (std::size_t lines : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 255u, 256u, 257u, 513u}) {
        expect_table_matches(halley, table_instants(2446460.5, 0.37, lines), "Halley");
        expect_table_matches(ceres, table_instants(2451000.5, 11.0, lines), "Ceres");
    }
}

TEST(PlacesInBlocks, RandomBodiesOverRandomDates) {
    std::mt19937_64 rng(2024);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (const astro::Body& body : random_bodies(60, 7)) {
        const double start = 2300000.0 + 300000.0 * u(rng);
        const double step = (u(rng) - 0.3) * 40.0;
        expect_table_matches(body, table_instants(start, step, 300), "random body");
    }
}

// A catalogue: many bodies at one date, each stepping its perihelion afresh.
TEST(PlacesInBlocks, ManyBodiesAtOneDate) {
    const std::vector<astro::Body> bodies = random_bodies(1001, 99);
    std::vector<astro::PreparedBody> prepared;
    for (const astro::Body& body : bodies) prepared.push_back(astro::prepare(body));
    for (double jd : {2451545.0, 2460676.5, 2200000.25}) {
        const astro::Instant at = astro::instant_at(jd);
        std::vector<astro::Ephemeris> got(bodies.size());
        astro::places(prepared, at, got);
        for (std::size_t k = 0; k < bodies.size(); ++k) {
            ASSERT_TRUE(same_place(got[k], astro::place(bodies[k], jd))) << "body " << k;
        }
    }
}

// Kepler's lanes on their own, with places of very different counts side by side: the
// cap (e 0.97 at 1 degree), one update (e 0), M = 0, and non-finite input.
TEST(PlacesInBlocks, KeplerLanesKeepEachIteration) {
    std::vector<double> mean, ecc;
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double specials[][2] = {{1.0, 0.97}, {30.0, 0.0}, {0.0, 0.99}, {-30.0, 0.5},
                                  {390.0, 0.5}, {nan, 0.5}, {10.0, nan}, {1e7, 0.999}};
    for (int k = 0; k < 3000; ++k) {
        if (k % 11 == 0) {
            const auto& s = specials[(k / 11) % 8];
            mean.push_back(s[0]);
            ecc.push_back(s[1]);
        } else {
            mean.push_back((u(rng) - 0.5) * 4000.0);
            ecc.push_back(k % 4 == 0 ? 0.9 + 0.0999 * u(rng) : u(rng));
        }
    }
    std::vector<double> got(mean.size());
    astro::solve_kepler_many(mean.data(), ecc.data(), got.data(), mean.size());
    for (std::size_t k = 0; k < mean.size(); ++k) {
        ASSERT_EQ(bits(got[k]), bits(astro::solve_kepler(mean[k], ecc[k])))
            << "M " << mean[k] << " e " << ecc[k];
    }
}

// Ends the test with a failure once its time is up; checked inside the loops, so a stepping
// that does not end shows as a failure and not as a hung run.
class Deadline {
public:
    explicit Deadline(std::chrono::seconds limit)
        : end_(std::chrono::steady_clock::now() + limit) {}
    bool passed() const { return std::chrono::steady_clock::now() > end_; }

private:
    std::chrono::steady_clock::time_point end_;
};

struct SteppingCase {
    double epoch_jd, epoch_mean_anomaly, daily_motion, a_au;
    double first_jd, step_days;
    const char* why;
};

constexpr double epoch = 2451545.0;
constexpr double inf = std::numeric_limits<double>::infinity();

// The elements of the plain stepping's hard cases, each over a run of dates.
const SteppingCase stepping_cases[] = {
    {epoch, 90.0, 0.5, 1.0, epoch - 1000.0, 0.25, "one period a year, dates around the epoch"},
    {epoch, 3.6e8, 0.2, 1e-6, 2446499.5, 1.0, "a million periods away: every date jumps"},
    {epoch, 90.0, 0.5, 1e-6, epoch + 3e6, 1.0, "a period of 3.7e-7 day, 8e12 steps"},
    {0.0, 0.0, 0.5, 1.9e-4, 1e6, 0.5, "a period of 1/1000 day, a million days away"},
    {0.0, 0.0, 0.5, 1.9e-4, -1e6, -0.5, "the same, backwards"},
    {epoch, 90.0, 0.5, 0.01, epoch - 180.0 - (1e6 - 40.0) * 0.365250, -0.01,
     "around a million steps back: some dates within, some beyond"},
    {epoch, 90.0, 0.5, 0.01, epoch - 180.0 + (1e6 - 40.0) * 0.365250, 0.01,
     "around a million steps forward"},
    {epoch, 90.0, 0.5, 0.0, epoch + 1e6, 1.0, "zero axis: a step changes nothing"},
    {epoch, 90.0, 0.5, 1e-30, epoch - 1e6, 1.0, "period far below the rounding of T"},
    {epoch, 90.0, 0.5, -1.0, epoch + 1e6, 1.0, "negative axis: no period at all"},
    {epoch, 90.0, 0.0, 1.0, epoch, 1.0, "no mean daily motion: T is infinite"},
    {epoch, 0.0, 0.0, 1.0, epoch, 1.0, "0 / 0: T is not a number"},
    {epoch, 90.0, 0.5, 1.0, inf, 1.0, "an infinite computing instant"},
    {epoch, 6.3, 0.2142525, 2.766, 1000000.5, 3652.5, "Ceres stepping back many periods"},
    {4194304.0 - 1e-7, 0.0, 0.5, 8.77e-9, 4194400.0, 1.0,
     "a period of 3e-10 day: T stands still past 2^22 days, 215 steps on"},
};

TEST(PerihelionSteps, SameAsThePlainSteppingAtEveryDate) {
    const Deadline deadline(std::chrono::seconds(60));
    for (const SteppingCase& c : stepping_cases) {
        constexpr int dates = 150;
        const astro::AsteroidMotion motion{c.epoch_jd, c.epoch_mean_anomaly, c.daily_motion};
        const double last = c.first_jd + (dates - 1) * c.step_days;
        const astro::PerihelionSteps steps =
            astro::perihelion_steps(motion, c.a_au, c.first_jd, last);
        double jd = c.first_jd;
        for (int k = 0; k < dates; ++k) {
            ASSERT_FALSE(deadline.passed()) << c.why;
            astro::OrbitElements plain{};
            astro::asteroid_perihelion(c.epoch_jd, c.epoch_mean_anomaly, c.daily_motion, c.a_au,
                                       jd, plain);
            ASSERT_EQ(bits(astro::perihelion_jd(steps, jd)), bits(plain.perihelion_jd))
                << c.why << ", date " << k;
            // Dates outside the kept run still give the plain stepping's answer.
            if (k % 100 == 0) {
                const double outside = jd - 40.0 * (c.step_days == 0 ? 1.0 : c.step_days);
                astro::asteroid_perihelion(c.epoch_jd, c.epoch_mean_anomaly, c.daily_motion,
                                           c.a_au, outside, plain);
                ASSERT_EQ(bits(astro::perihelion_jd(steps, outside)), bits(plain.perihelion_jd))
                    << c.why << ", outside the run";
            }
            jd = jd + c.step_days;
        }
    }
}

}  // namespace
