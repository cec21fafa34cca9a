// The asteroid's perihelion passage moved by whole periods towards the computing instant:
// the stepping rules at and around half and whole periods, and elements that would keep a
// period-by-period stepping going for ever or for billions of steps.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>

#include "astro/astro.hpp"
#include "reference.hpp"

namespace {

// Epoch values chosen so that the perihelion before stepping is exactly known:
// 90 degrees at 0.5 degree per day is 180 days before the epoch.
constexpr double epoch_jd = 2451545.0;
constexpr double epoch_mean_anomaly = 90.0;
constexpr double daily_motion = 0.5;
constexpr double unstepped = epoch_jd - 180.0;

struct SteppingCase {
    double start_minus_computing;  // T - computing instant before stepping, in periods
    double end_minus_computing;    // after stepping, in periods
    const char* steps;
};

// One period (a = 1 AU) is 365.25 days; every difference below is a multiple of 1/4 day and
// exact in binary, so the table compares exactly.
constexpr double period = 365.25;
constexpr double day_in_periods = 1.0 / period;

const SteppingCase stepping[] = {
    {0.5 + day_in_periods, -0.5 + day_in_periods, "a little over half a period: one back"},
    {0.5, 0.5, "exactly half a period: not more than half, no step"},
    {1.25, 0.25, "between 1 and 1.5 periods: one back"},
    {1.0, 0.0, "exactly one period: one back"},
    {2.0, 0.0, "exactly two: two back, a whole period left still takes a step"},
    {2.75, 0.75, "between 2.5 and 3: two back, ending more than half a period after"},
    {-0.5 - day_in_periods, 0.5 - day_in_periods, "a little under minus half: one forward"},
    {-0.5, -0.5, "exactly minus half a period: no step"},
    {-2.75, -0.75, "between -3 and -2.5: two forward"},
    {-1.0, 0.0, "exactly one period before: one forward"},
    {0.0, 0.0, "at the computing instant: no step"},
};

TEST(AsteroidPerihelion, SteppingTable) {
    for (const SteppingCase& c : stepping) {
        const double computing_jd = unstepped - c.start_minus_computing * period;
        astro::OrbitElements el{};
        astro::asteroid_perihelion(epoch_jd, epoch_mean_anomaly, daily_motion, 1.0, computing_jd,
                                   el);
        EXPECT_EQ(el.period_years, 1.0) << c.steps;
        EXPECT_EQ(el.perihelion_jd - computing_jd, c.end_minus_computing * period) << c.steps;
    }
}

TEST(AsteroidPerihelion, PeriodFollowsKeplersThirdLaw) {
    struct Axis {
        double a_au, period_years;
    };
    for (const Axis& x : {Axis{1.0, 1.0}, Axis{4.0, 8.0}, Axis{0.25, 0.125}, Axis{100.0, 1000.0}}) {
        astro::OrbitElements el{};
        astro::asteroid_perihelion(epoch_jd, epoch_mean_anomaly, daily_motion, x.a_au, epoch_jd,
                                   el);
        EXPECT_EQ(el.period_years, x.period_years) << x.a_au;
    }
}

// Every call starts again from the epoch: what the elements held before does not matter.
TEST(AsteroidPerihelion, StartsAgainFromTheEpochEachTime) {
    astro::OrbitElements el{};
    const double computing_jd = epoch_jd + 10000.0;
    astro::asteroid_perihelion(epoch_jd, epoch_mean_anomaly, daily_motion, 2.0, computing_jd, el);
    const double first = el.perihelion_jd;
    el.perihelion_jd = 0.0;
    astro::asteroid_perihelion(epoch_jd, epoch_mean_anomaly, daily_motion, 2.0, computing_jd, el);
    EXPECT_EQ(el.perihelion_jd, first);
}

// For cases that need at most a million steps the library must give exactly what the
// reference's stepping, period by period with no limit, gives.
TEST(AsteroidPerihelion, ManyStepsStillGoOneByOne) {
    // Rounding accumulates over the steps, so the result depends on taking them one by one.
    struct Case {
        double a_au;
        double periods_away;
    };
    const Case cases[] = {
        {2.7675, 1800.3},      // Ceres, eight thousand years from its epoch
        {0.01, 999999.6},      // just under a million steps
        {0.01, -999999.6},
    };
    for (const Case& c : cases) {
        const double d = c.a_au * std::sqrt(c.a_au) * 365.25;
        const double computing_jd = unstepped - c.periods_away * d;
        astro::OrbitElements el{};
        astro::asteroid_perihelion(epoch_jd, epoch_mean_anomaly, daily_motion, c.a_au,
                                   computing_jd, el);
        const reference::Perihelion want = reference::asteroid(
            epoch_jd, epoch_mean_anomaly, daily_motion, c.a_au, computing_jd);
        EXPECT_EQ(el.perihelion_jd, want.jd)
            << c.a_au << " " << c.periods_away;
    }
}

// Ends the test program with a failure when the guarded calls do not return in time: a
// stepping that never ends must show as a failed test, not as a test run that hangs.
class Deadline {
public:
    explicit Deadline(std::chrono::seconds limit)
        : watcher_([this, limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fputs("asteroid_perihelion did not return in time\n", stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~Deadline() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        watcher_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watcher_;
};

// Generous against the milliseconds these calls take, even under sanitizers; a stepping
// period by period would need from minutes to forever.
constexpr std::chrono::seconds call_limit{20};

struct EndlessCase {
    double epoch_jd, epoch_mean_anomaly, daily_motion, a_au, computing_jd;
    bool lands_within_a_period;  // false: the period is too small to move T at all
    const char* why;
};

constexpr double inf = std::numeric_limits<double>::infinity();

const EndlessCase endless[] = {
    {epoch_jd, 90.0, 0.5, 0.0, epoch_jd + 1e6, false, "zero axis: a step changes nothing"},
    {epoch_jd, 90.0, 0.5, 0.0, epoch_jd - 1e6, false, "zero axis, computing date before"},
    {epoch_jd, 90.0, 0.5, 1e-30, epoch_jd + 1e6, false, "period far below the rounding of T"},
    {epoch_jd, 90.0, 0.5, -1.0, epoch_jd + 1e6, false, "negative axis: no period at all"},
    {0.0, 0.0, 0.5, 1.9e-4, 1e6, true, "a period of 1/1000 day, a million days away: 1e9 steps"},
    {0.0, 0.0, 0.5, 1.9e-4, -1e6, true, "the same, backwards"},
    {epoch_jd, 90.0, 0.5, 1e-6, epoch_jd + 3e6, true, "a period of 3.7e-7 day: 8e12 steps"},
    {epoch_jd, 90.0, 0.5, 0.01, unstepped - (1e6 + 10.5) * 0.01 * std::sqrt(0.01) * 365.25, true,
     "just over a million steps back"},
    {epoch_jd, 90.0, 0.5, 0.01, unstepped + (1e6 + 10.5) * 0.01 * std::sqrt(0.01) * 365.25, true,
     "just over a million steps forward"},
    {epoch_jd, 90.0, 0.0, 1.0, epoch_jd, false, "no mean daily motion: T is infinite"},
    {epoch_jd, 0.0, 0.0, 1.0, epoch_jd, false, "0 / 0: T is not a number"},
    {epoch_jd, 90.0, 0.5, 1.0, inf, false, "an infinite computing instant"},
};

TEST(AsteroidPerihelion, EverySteppingEndsAndLandsNearTheComputingInstant) {
    for (const EndlessCase& c : endless) {
        astro::OrbitElements el{};
        {
            const Deadline deadline(call_limit);
            astro::asteroid_perihelion(c.epoch_jd, c.epoch_mean_anomaly, c.daily_motion, c.a_au,
                                       c.computing_jd, el);
        }
        if (c.lands_within_a_period) {
            const double d = el.period_years * 365.25;
            EXPECT_LT(std::fabs(el.perihelion_jd - c.computing_jd), d) << c.why;
        }
    }
}

// Where no period can move T, T stays where the epoch puts it.
TEST(AsteroidPerihelion, APeriodTooSmallToMoveTLeavesIt) {
    for (double a : {0.0, 1e-30}) {
        astro::OrbitElements el{};
        const Deadline deadline(call_limit);
        astro::asteroid_perihelion(epoch_jd, 90.0, 0.5, a, epoch_jd + 1e6, el);
        EXPECT_EQ(el.perihelion_jd, unstepped) << a;
    }
}

}  // namespace
