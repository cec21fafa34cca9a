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
#include "astro/engine.hpp"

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

// The first pass of approach() from the start of a kept sequence: the stepping period by
// period read off the sequence instead of made. Gives false when the sequence does not
// reach far enough to tell (a date beyond the run it was kept for).
bool step_from_sequence(const Stepping& s, const PerihelionSteps::Sequence& sequence,
                        double start, bool& within, double& t) {
    constexpr long long stride = PerihelionSteps::stride;
    const std::vector<double>& kept = sequence.every_stride;
    // The values s_0 .. s_last are distinct; from s_still on T stands still.
    const long long last = sequence.still >= 0 ? sequence.still - 1 : sequence.steps;
    const auto near_enough = [&](double value) { return !(s.distance(value) >= s.period); };
    // The stepping stops at the first step k >= 1 that brings T within a period. Being
    // within is monotonic along the sequence, so the last kept value still a period or more
    // away is found by bisection, and the stop lies at most a stride after it.
    long long low = 0;                                     // kept index, s.distance >= D
    long long high = (last / stride) + 1;                  // first kept index that is near
    if (near_enough(start)) {
        high = 0;
    } else {
        while (high - low > 1) {
            const long long mid = low + (high - low) / 2;
            if (near_enough(kept[static_cast<std::size_t>(mid)])) {
                high = mid;
            } else {
                low = mid;
            }
        }
    }
    double value = start;
    long long k = 0;
    if (high > 0) {
        value = kept[static_cast<std::size_t>(low)];
        k = low * stride;
    }
    for (;;) {
        if (k >= last) break;
        value = s.step(value);
        ++k;
        if (near_enough(value)) {
            within = true;
            t = value;
            return true;
        }
    }
    // No value up to s_last is within a period.
    if (sequence.still >= 0) {
        within = true;  // the next step leaves T where it is
        t = value;
        return true;
    }
    if (sequence.steps == max_plain_steps) {
        within = false;  // the million steps ran out
        t = value;
        return true;
    }
    return false;
}

// approach() from the start of the stepping, with the first pass read off the kept
// sequence; the rest (after a jump, if any) as approach() makes it.
double approach_kept(const Stepping& s, const PerihelionSteps::Sequence& sequence, double t,
                     double half_period) {
    if (!(s.distance(t) > half_period)) return t;
    if (sequence.every_stride.empty()) return approach(s, t, half_period);  // none kept
    bool within = false;
    double stepped = t;
    if (!step_from_sequence(s, sequence, t, within, stepped)) {
        return approach(s, t, half_period);
    }
    if (within) return stepped;
    const double periods = std::floor(s.distance(t) / s.period) - 1.0;
    const double jumped = s.steps(t, periods);
    if (!(std::fabs(s.distance(jumped)) < std::fabs(s.distance(t)))) {
        return stepped;
    }
    return approach(s, jumped, half_period);
}

// Up to a stride of the steps of keep_sequence in one direction (forward: periods added)
// from T = t: the T they reach; `made` the steps made, `ended` when the stepping ended
// within them, `still` when by a step that left T unchanged (not made). This loop is most
// of the cost of a table whose dates lie a million periods from the passage: apart, with
// nothing else in it, T stays in a register, and a step costs its addition and its two
// comparisons (with the kept values' stores in the same loop, T went through memory at
// every step: a million steps took 3.8 ms instead of 1.1; bench/table_bench.cpp, body 4).
template <bool forward>
[[gnu::noinline]] double stride_of_steps(double t, double period, double target, int& made,
                                         bool& ended, bool& still) {
    for (made = 0; made < PerihelionSteps::stride;) {
        const double next = forward ? t + period : t - period;
        if (next == t) {
            ended = still = true;
            return t;
        }
        t = next;
        ++made;
        if (!((forward ? target - t : t - target) >= period)) {
            ended = true;
            return t;
        }
    }
    return t;
}

// The steps of keep_sequence in one direction, T from `start`, kept in `sequence`: step k
// (from 1) gives T + k periods, one addition after the other, and stops the stepping when
// it leaves T unchanged (still = k, not made) or brings it within a period of the target
// (made); every stride-th value made is kept.
template <bool forward>
void make_steps(double target, double period, double start,
                PerihelionSteps::Sequence& sequence) {
    constexpr long long stride = PerihelionSteps::stride;
    static_assert(max_plain_steps % stride == 0);
    long long k = 0;  // steps made
    double t = start;
    bool ended = false;
    bool still = false;
    while (!ended && k < max_plain_steps) {
        int made = 0;
        t = stride_of_steps<forward>(t, period, target, made, ended, still);
        k += made;
        if (made == stride) sequence.every_stride.push_back(t);
    }
    sequence.steps = k;
    sequence.still = still ? k + 1 : -1;
}

// The sequence of one direction from the start, as far as the farthest date needs: until a
// step brings T within a period of it, T stands still, or the million steps are made.
PerihelionSteps::Sequence keep_sequence(const Stepping& farthest, double start,
                                        double half_period) {
    PerihelionSteps::Sequence sequence;
    sequence.every_stride.push_back(start);
    if (!(farthest.distance(start) > half_period)) return sequence;
    // Room for the values kept, by the periods to the farthest date (a bound, not a count:
    // rounding may make the steps a few more or fewer).
    const double periods = farthest.distance(start) / farthest.period;
    const double most = static_cast<double>(max_plain_steps / PerihelionSteps::stride + 2);
    sequence.every_stride.reserve(static_cast<std::size_t>(
        periods >= 0 && periods / PerihelionSteps::stride + 2 < most
            ? periods / PerihelionSteps::stride + 2
            : most));
    if (farthest.forward) {
        make_steps<true>(farthest.target, farthest.period, start, sequence);
    } else {
        make_steps<false>(farthest.target, farthest.period, start, sequence);
    }
    return sequence;
}

// The start and the period of the stepping, no sequence kept.
PerihelionSteps unkept_steps(const AsteroidMotion& motion, double semi_major_axis) {
    PerihelionSteps steps;
    steps.start_jd = motion.epoch_jd - motion.epoch_mean_anomaly / motion.mean_daily_motion;
    steps.period_years = semi_major_axis * std::sqrt(semi_major_axis);
    steps.period_days = steps.period_years * detail::days_per_julian_year;
    steps.half_period_days = steps.period_years * detail::days_per_julian_year / 2.0;
    return steps;
}

}  // namespace

PerihelionSteps perihelion_steps(const AsteroidMotion& motion, double semi_major_axis,
                                 double first_jd, double last_jd) {
    PerihelionSteps steps = unkept_steps(motion, semi_major_axis);
    const double earliest = std::fmin(first_jd, last_jd);
    const double latest = std::fmax(first_jd, last_jd);
    // Back from the start, the earliest date needs the most steps; forward, the latest.
    steps.back = keep_sequence(Stepping{earliest, steps.period_days, false}, steps.start_jd,
                               steps.half_period_days);
    steps.forward = keep_sequence(Stepping{latest, steps.period_days, true}, steps.start_jd,
                                  steps.half_period_days);
    return steps;
}

double perihelion_jd(const PerihelionSteps& steps, double computing_jd) {
    const double start = steps.start_jd;
    const double t = approach_kept(Stepping{computing_jd, steps.period_days, false}, steps.back,
                                   start, steps.half_period_days);
    const Stepping forward{computing_jd, steps.period_days, true};
    if (t == start && std::signbit(t) == std::signbit(start)) {
        return approach_kept(forward, steps.forward, t, steps.half_period_days);
    }
    return approach(forward, t, steps.half_period_days);
}

void asteroid_perihelion(double epoch_jd, double epoch_mean_anomaly, double mean_daily_motion,
                         double semi_major_axis, double computing_jd, OrbitElements& elements) {
    // The stepping kept for no run of dates: every date steps afresh from the start.
    const PerihelionSteps steps =
        unkept_steps(AsteroidMotion{epoch_jd, epoch_mean_anomaly, mean_daily_motion},
                     semi_major_axis);
    elements.period_years = steps.period_years;
    elements.perihelion_jd = perihelion_jd(steps, computing_jd);
}

}  // namespace astro
