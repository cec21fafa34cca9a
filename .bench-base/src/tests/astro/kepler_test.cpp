// Kepler's equation by successive substitution: how many updates each case takes, that the
// value returned is that iterate (not a refined root), and that nothing is reduced to one
// turn.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/astro.hpp"
#include "reference.hpp"

namespace {

constexpr double pi = std::numbers::pi;

// The exact root, by Newton's method in extended precision, to judge how far the last
// iterate lies from it.
long double exact_root(double mean_anomaly_deg, double e) {
    const long double m = mean_anomaly_deg * std::numbers::pi_v<long double> / 180.0L;
    long double x = m;
    for (int i = 0; i < 100; ++i) {
        x -= (x - e * std::sin(x) - m) / (1.0L - e * std::cos(x));
    }
    return x;
}

// The k-th substitution from E = M, with no stopping rule.
double kth_iterate(double mean_anomaly_deg, double e, int updates) {
    const double m = mean_anomaly_deg * pi / 180.0;
    double x = m;
    for (int i = 0; i < updates; ++i) {
        x = m + e * std::sin(x);
    }
    return x;
}

struct KeplerCase {
    double mean_anomaly_deg;
    double e;
    int updates;             // hand count of the substitutions until a change <= 1e-7
    double below_root_low;   // exact root minus returned value lies between these (rad)
    double below_root_high;
    const char* why;
};

const KeplerCase cases[] = {
    {45.0, 0.0, 1, 0.0, 0.0, "circular orbit: the first update changes nothing"},
    {0.0, 0.9, 1, 0.0, 0.0, "M = 0 is a root for every e"},
    {30.0, 0.1, 7, 0.0, 1e-8, "6th change 2.1e-7, 7th 1.8e-8"},
    {30.0, 0.5, 14, 1e-8, 1e-7, "13th change 2.3e-7, 14th 6.9e-8; about 3e-8 short"},
    {1.0, 0.97, 98, 5e-5, 1.2e-4, "never meets the tolerance: stops at the cap, 8e-5 short"},
};

TEST(SolveKepler, UpdatesAndDistanceFromTheRoot) {
    for (const KeplerCase& c : cases) {
        const reference::KeplerResult counted = reference::kepler(c.mean_anomaly_deg, c.e);
        EXPECT_EQ(counted.updates, c.updates) << c.why;

        const double got = astro::solve_kepler(c.mean_anomaly_deg, c.e);
        // Neighbouring iterates differ by at least 1.8e-8 in these cases, so equality with
        // the k-th iterate pins the number of updates the library made.
        EXPECT_EQ(got, kth_iterate(c.mean_anomaly_deg, c.e, c.updates)) << c.why;

        const double short_of_root = static_cast<double>(exact_root(c.mean_anomaly_deg, c.e)) - got;
        EXPECT_GE(short_of_root, c.below_root_low) << c.why;
        EXPECT_LE(short_of_root, c.below_root_high) << c.why;
    }
}

TEST(SolveKepler, CappedCaseStopsWithTheLastChangeAboveTheTolerance) {
    const reference::KeplerResult capped = reference::kepler(1.0, 0.97);
    EXPECT_GT(capped.last_change, 7e-6);
    EXPECT_LT(capped.last_change, 8e-6);
}

// A change of exactly the tolerance stops the iteration. M and e were found by a search for
// a first update of exactly 1e-7 in double arithmetic; one update more would move E again by
// 9.5e-8.
TEST(SolveKepler, AChangeOfExactlyTheToleranceStops) {
    const double m_deg = 6.0002499999999999e-06;
    const double e = 0.95488987147339577;
    const double first = kth_iterate(m_deg, e, 1);
    ASSERT_EQ(first - m_deg * pi / 180.0, 1e-07);
    EXPECT_EQ(astro::solve_kepler(m_deg, e), first);
}

TEST(SolveKepler, NoReductionToOneTurnAndOddInM) {
    const double base = astro::solve_kepler(30.0, 0.5);
    EXPECT_EQ(astro::solve_kepler(-30.0, 0.5), -base);
    // 390 degrees in radians carries its own rounding, a few units in the last place of 6.8.
    EXPECT_NEAR(astro::solve_kepler(390.0, 0.5), base + 2.0 * pi, 1e-14);
    EXPECT_NEAR(astro::solve_kepler(30.0 + 360.0 * 1000.0, 0.5), base + 2000.0 * pi, 1e-11);
}

// An eccentricity of 1 or more is not refused; the cap still ends the iteration.
TEST(SolveKepler, OutsideTheEllipseTheCapStillEndsIt) {
    EXPECT_TRUE(std::isfinite(astro::solve_kepler(10.0, 1.5)));
    EXPECT_TRUE(std::isnan(astro::solve_kepler(std::nan(""), 0.5)));
}

}  // namespace
