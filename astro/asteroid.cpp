// Time of perihelion passage of an asteroid, near the computing instant, from its mean
// anomaly at an epoch. The mean anomaly at the epoch, divided by the mean daily motion, is
// the time since the last perihelion before the epoch; that passage is then moved by whole
// periods, the period following from the semi-major axis by Kepler's third law
// (P in years = a^1.5 with a in AU).
//
// Why the stepping is bounded. One period at a time is how the passage is meant to move, and
// for every real orbit that is a handful of steps; the count of steps is part of the result,
// since the body's mean anomaly is later taken from the typed mean daily motion, whose D days
// are not exactly one turn. But the routine validates nothing, so it also meets a zero or
// tiny semi-major axis, or a computing date far from the epoch: one period at a time would
// then take billions of steps, or never end when adding a period no longer changes T at all.
// So the stepping stops as soon as a step leaves T unchanged, and when it would take more
// than max_plain_steps steps, T is first moved by a whole number of periods at once, close to
// the computing instant, and the steps one at a time finish the job from there. Up to that
// many steps the result is exactly the one of stepping period by period.

#include <cmath>

#include "astro/angles.hpp"
#include "astro/astro.hpp"

namespace astro {
namespace {

// Steps of one period made one at a time before the stepping takes a shortcut.
constexpr long long max_plain_steps = 1'000'000;

// One direction of the stepping: T after the computing instant is moved back by periods,
// T before it is moved forward.
struct Stepping {
    double target;  // JD of the computing instant
    double period;  // D, days
    bool forward;   // true: T lies before the target and periods are added

    // How far T lies from the target on the side that this direction corrects (days).
    double distance(double t) const { return forward ? target - t : t - target; }
    double step(double t) const { return forward ? t + period : t - period; }
    double steps(double t, double count) const {
        return forward ? t + count * period : t - count * period;
    }
};

// The stepping one period at a time: one step, then further steps while T is still a whole
// period or more away. Gives false when that would take more than max_plain_steps steps, with
// t left where the allowance ran out.
bool step_by_periods(const Stepping& s, double& t) {
    for (long long made = 0; made == 0 || s.distance(t) >= s.period; ++made) {
        if (made == max_plain_steps) {
            return false;
        }
        const double next = s.step(t);
        if (next == t) {
            return true;  // a period is below the rounding of T: no step can move it
        }
        t = next;
    }
    return true;
}

// Moves T towards the target when it lies more than half a period away on this side.
double approach(const Stepping& s, double t, double half_period) {
    // Written so that a NaN distance (no mean daily motion, a negative axis) steps nothing.
    while (s.distance(t) > half_period) {
        double stepped = t;
        if (step_by_periods(s, stepped)) {
            return stepped;
        }
        // Too far for single steps: move by all the periods but one at once, and step again
        // from there. Rounding can leave the jump short of its aim; jumps go on as long as
        // each one brings T nearer to the target.
        const double periods = std::floor(s.distance(t) / s.period) - 1.0;
        const double jumped = s.steps(t, periods);
        if (!(std::fabs(s.distance(jumped)) < std::fabs(s.distance(t)))) {
            return stepped;
        }
        t = jumped;
    }
    return t;
}

}  // namespace

void asteroid_perihelion(double epoch_jd, double epoch_mean_anomaly, double mean_daily_motion,
                         double semi_major_axis, double computing_jd, OrbitElements& elements) {
    double t = epoch_jd - epoch_mean_anomaly / mean_daily_motion;

    const double period_years = semi_major_axis * std::sqrt(semi_major_axis);
    elements.period_years = period_years;
    const double period_days = period_years * detail::days_per_julian_year;
    const double half_period_days = period_years * detail::days_per_julian_year / 2.0;

    // First back towards the computing instant, then forward; when the first has moved T,
    // the second finds it within reach already.
    t = approach(Stepping{computing_jd, period_days, false}, t, half_period_days);
    t = approach(Stepping{computing_jd, period_days, true}, t, half_period_days);
    elements.perihelion_jd = t;
}

}  // namespace astro
