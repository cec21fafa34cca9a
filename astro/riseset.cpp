// Rising, transit and setting, the Sun's night and a body's best time. The altitude is
// sampled at a fixed step to bracket the events, each bracket is then closed by bisection;
// a sampled maximum just below the horizon (or a minimum just above) is looked at closely,
// since a body that grazes the horizon can rise and set between two samples.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "astro/observer.hpp"
#include "astro/observer_nodes.hpp"

namespace astro {
namespace {

constexpr double sample_step_days = 20.0 / 1440.0;
constexpr double event_tolerance_days = 0.5 / 86400.0;
// How far outside the night's span a body's rising or setting is looked for.
constexpr double search_beyond_days = 1.0;
// A sampled extremum within this of the level (degrees) is examined for a grazing crossing:
// in 20 minutes the altitude bends by at most 0.25 degree at the diurnal rate, a fast
// near-Earth object's own motion adding little.
constexpr double grazing_margin_deg = 1.0;
// The golden-section search for an extremum stops at this width.
constexpr double extremum_tolerance_days = 5.0 / 86400.0;
constexpr double inverse_golden = 0.6180339887498949;
// A transit is a change of sign of the hour angle within this of 0 (hours): not the jump
// from +12 to -12 at lower transit.
constexpr double transit_window_hours = 6.0;

struct Sample {
    double t;           // JD (UTC)
    double altitude;    // degrees, airless
    double hour_angle;  // hours, -12 to +12
};

struct Crossing {
    double t;     // JD (UTC)
    bool upward;  // the altitude rising through the level
};

// The body's airless altitude and hour angle at one instant of the night.
class Sampler {
public:
    Sampler(const Night& night, const BodyPosition& body) : night_(night), body_(body) {}

    Sample operator()(double t) const {
        const Observer o = observer_in(night_, t);
        const Horizontal h = horizontal(o, topocentric(o, body_), false);
        return {t, h.altitude, h.hour_angle};
    }

    // Samples from `from` to `to` (either order) at the step, both ends included.
    std::vector<Sample> run(double from, double to) const {
        const double span = std::fabs(to - from);
        const auto steps = static_cast<std::size_t>(std::ceil(span / sample_step_days));
        const double step = steps == 0 ? 0.0 : (to - from) / static_cast<double>(steps);
        std::vector<Sample> out;
        out.reserve(steps + 1);
        for (std::size_t i = 0; i <= steps; ++i) out.push_back((*this)(from + step * i));
        return out;
    }

private:
    const Night& night_;
    const BodyPosition& body_;
};

// Where value(sample) changes sign between a and b, by bisection.
template <class Value>
double bisect(const Sampler& at, Sample a, Sample b, Value value) {
    const bool a_negative = value(a) < 0;
    while (std::fabs(b.t - a.t) > event_tolerance_days) {
        const Sample m = at((a.t + b.t) / 2.0);
        if ((value(m) < 0) == a_negative) {
            a = m;
        } else {
            b = m;
        }
    }
    return (a.t + b.t) / 2.0;
}

// The extremum of the altitude in [a, b] (a maximum when `highest`), by golden section.
Sample extremum(const Sampler& at, double a, double b, bool highest) {
    const auto better = [highest](const Sample& x, const Sample& y) {
        return highest ? x.altitude > y.altitude : x.altitude < y.altitude;
    };
    Sample c = at(b - (b - a) * inverse_golden);
    Sample d = at(a + (b - a) * inverse_golden);
    while (b - a > extremum_tolerance_days) {
        if (better(c, d)) {
            b = d.t;
            d = c;
            c = at(b - (b - a) * inverse_golden);
        } else {
            a = c.t;
            c = d;
            d = at(a + (b - a) * inverse_golden);
        }
    }
    return better(c, d) ? c : d;
}

// The altitude's crossings of `level` (degrees) within [from, to], in time order, from
// samples that run one step beyond both ends (so that an extremum at an end is seen).
std::vector<Crossing> crossings(const Sampler& at, const std::vector<Sample>& s, double level,
                                double from, double to) {
    const auto above = [level](const Sample& x) { return x.altitude - level; };
    std::vector<Crossing> out;
    const auto keep = [&](double t, bool upward) {
        if (t >= from && t <= to) out.push_back({t, upward});
    };
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const double f0 = above(s[i]), f1 = above(s[i + 1]);
        if ((f0 < 0) != (f1 < 0)) {
            keep(bisect(at, s[i], s[i + 1], above), f0 < 0);
            continue;
        }
        // A grazing pass: both samples on one side with a sampled extremum between this
        // pair and the next, close to the level.
        if (i + 2 >= s.size()) continue;
        const double f2 = above(s[i + 2]);
        if ((f1 < 0) != (f2 < 0)) continue;
        const bool maximum = f1 >= f0 && f1 >= f2 && f1 < 0;
        const bool minimum = f1 <= f0 && f1 <= f2 && f1 >= 0;
        if ((!maximum && !minimum) || std::fabs(f1) > grazing_margin_deg) continue;
        const Sample e = extremum(at, s[i].t, s[i + 2].t, maximum);
        if ((above(e) < 0) == (f1 < 0)) continue;
        keep(bisect(at, s[i], e, above), maximum);
        keep(bisect(at, e, s[i + 2], above), !maximum);
    }
    std::sort(out.begin(), out.end(),
              [](const Crossing& a, const Crossing& b) { return a.t < b.t; });
    return out;
}

// The upper transits (hour angle through 0, going west) within [from, to].
std::vector<double> transits(const Sampler& at, const std::vector<Sample>& s, double from,
                             double to) {
    const auto hour_angle = [](const Sample& x) { return x.hour_angle; };
    std::vector<double> out;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const double h0 = s[i].hour_angle, h1 = s[i + 1].hour_angle;
        if (h0 < 0 && h1 >= 0 && h1 - h0 < transit_window_hours) {
            const double t = bisect(at, s[i], s[i + 1], hour_angle);
            if (t >= from && t <= to) out.push_back(t);
        }
    }
    return out;
}

// The first crossing of the level in the wanted sense met walking from `from` towards `to`
// (either direction), sample by sample.
std::optional<double> walk_to_crossing(const Sampler& at, double from, double to,
                                       double level, bool upward) {
    const double direction = to > from ? 1.0 : -1.0;
    const auto above = [level](const Sample& x) { return x.altitude - level; };
    Sample previous = at(from);
    for (double t = from + direction * sample_step_days;
         direction * (t - to) <= sample_step_days / 2; t += direction * sample_step_days) {
        const Sample next = at(direction * (t - to) > 0 ? to : t);
        if ((above(previous) < 0) != (above(next) < 0)) {
            // Going back in time the sense of the crossing is reversed.
            const bool rising_in_time = direction > 0 ? above(previous) < 0 : above(next) < 0;
            if (rising_in_time == upward) return bisect(at, previous, next, above);
        }
        previous = next;
    }
    return std::nullopt;
}

Horizon horizon_of(const std::vector<Crossing>& c, double altitude_at_start, double level) {
    if (!c.empty()) return Horizon::rises_or_sets;
    return altitude_at_start >= level ? Horizon::always_up : Horizon::never_up;
}

// The sample closest to t.
const Sample& nearest(const std::vector<Sample>& s, double t) {
    return *std::min_element(s.begin(), s.end(), [t](const Sample& a, const Sample& b) {
        return std::fabs(a.t - t) < std::fabs(b.t - t);
    });
}

Cartesian the_sun(double) { return {0, 0, 0}; }

}  // namespace

Night night_of(const Site& site, double date_jd, bool refracted) {
    return night_of(site, date_jd, refracted, Atmosphere{}, astronomical_twilight_altitude);
}

Night night_of(const Site& site, double date_jd, bool refracted, const Atmosphere& air,
               double darkness_deg) {
    Night n{};
    n.site = site;
    n.refracted = refracted;
    n.atmosphere = air;
    n.darkness = darkness_deg;
    n.start = date_jd + 0.5 - std::remainder(site.longitude, 360.0) / 360.0;
    n.end = n.start + 1.0;
    const double first = n.start - search_beyond_days;
    const double last = n.end + search_beyond_days;
    const auto count = static_cast<std::size_t>(
        std::ceil((last - first) / detail::node_step_days)) + 1;
    auto nodes = std::make_shared<detail::NightNodes>();
    nodes->nodes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        nodes->nodes.push_back(detail::earth_node(first + detail::node_step_days * i));
    }
    n.nodes = std::move(nodes);

    const BodyPosition sun = the_sun;
    const Sampler at(n, sun);
    const std::vector<Sample> s = at.run(n.start - sample_step_days, n.end + sample_step_days);
    const double noon_altitude = nearest(s, n.start).altitude;
    // The Sun at its lowest: the lowest sample within the span, refined between its
    // neighbours.
    std::size_t lowest = 1;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i].altitude < s[lowest].altitude) lowest = i;
    }
    n.sun_lowest = std::min(
        s[lowest].altitude,
        extremum(at, std::max(s[lowest - 1].t, n.start), std::min(s[lowest + 1].t, n.end), false)
            .altitude);

    const std::vector<Crossing> limb = crossings(at, s, sun_limb_horizon_altitude, n.start, n.end);
    n.sun = horizon_of(limb, noon_altitude, sun_limb_horizon_altitude);
    for (const Crossing& c : limb) {
        if (!c.upward && !n.sunset) n.sunset = c.t;
        if (c.upward && !n.sunrise && (n.sunset || noon_altitude < sun_limb_horizon_altitude)) {
            n.sunrise = c.t;
        }
    }

    const std::vector<Crossing> twilight =
        crossings(at, s, darkness_deg, n.start, n.end);
    bool dark = noon_altitude < darkness_deg;
    double dark_from = n.start;
    for (const Crossing& c : twilight) {
        if (!c.upward && !n.dusk) n.dusk = c.t;
        if (c.upward && !n.dawn && (n.dusk || dark)) n.dawn = c.t;
        if (!c.upward) {
            dark_from = c.t;
            dark = true;
        } else if (dark) {
            n.dark.push_back({dark_from, c.t});
            dark = false;
        }
    }
    if (dark) n.dark.push_back({dark_from, n.end});
    return n;
}

BodyNight body_night(const Night& night, const BodyPosition& body) {
    const Sampler at(night, body);
    const std::vector<Sample> s =
        at.run(night.start - sample_step_days, night.end + sample_step_days);
    const double level = horizon_altitude;
    const std::vector<Crossing> c = crossings(at, s, level, night.start, night.end);
    BodyNight b{};
    const Sample& first = nearest(s, night.start);
    b.horizon = horizon_of(c, first.altitude, level);

    // The best time: the highest airless altitude in each dark interval, at its ends or at
    // a maximum within it.
    std::optional<Sample> best;
    const auto consider = [&best](const Sample& x) {
        if (!best || x.altitude > best->altitude) best = x;
    };
    for (const Interval& dark : night.dark) {
        consider(at(dark.begin));
        consider(at(dark.end));
        // A sampled maximum whose neighbours reach into the interval: the true maximum lies
        // between them, perhaps just inside an end.
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            if (s[i + 1].t <= dark.begin || s[i - 1].t >= dark.end) continue;
            if (s[i].altitude >= s[i - 1].altitude && s[i].altitude >= s[i + 1].altitude) {
                const Sample e = extremum(at, std::max(s[i - 1].t, dark.begin),
                                          std::min(s[i + 1].t, dark.end), true);
                consider(e);
            }
        }
    }
    if (best) {
        b.best = best->t;
        b.best_altitude = best->altitude + (night.refracted ? refraction(best->altitude, night.atmosphere) : 0.0);
    }

    // The instant whose time above the horizon the rising and setting bracket.
    std::optional<double> reference;
    if (best && best->altitude >= level) {
        reference = best->t;
    } else if (first.altitude >= level) {
        reference = night.start;
    } else {
        for (const Crossing& x : c) {
            if (x.upward) {
                reference = x.t;
                break;
            }
        }
    }
    if (!reference) return b;
    const double ref = *reference;

    if (b.horizon != Horizon::always_up) {
        for (const Crossing& x : c) {
            if (x.upward && x.t <= ref) b.rise = x.t;
            if (!x.upward && x.t >= ref && !b.set) b.set = x.t;
        }
        if (!b.rise) {
            b.rise = walk_to_crossing(at, night.start, night.start - search_beyond_days, level,
                                      true);
        }
        if (!b.set) {
            b.set = walk_to_crossing(at, night.end, night.end + search_beyond_days, level, false);
        }
    }

    // The transit between them nearest the reference instant; outside the span it is
    // looked for where the time above the horizon reaches beyond it.
    const double lo = b.rise.value_or(-std::numeric_limits<double>::infinity());
    const double hi = b.set.value_or(std::numeric_limits<double>::infinity());
    std::vector<double> t = transits(at, s, std::max(lo, night.start), std::min(hi, night.end));
    if (t.empty() && b.rise && *b.rise < night.start) {
        t = transits(at, at.run(*b.rise, night.start), *b.rise, night.start);
    }
    if (t.empty() && b.set && *b.set > night.end) {
        t = transits(at, at.run(night.end, *b.set), night.end, *b.set);
    }
    if (!t.empty()) {
        b.transit = *std::min_element(t.begin(), t.end(), [ref](double x, double y) {
            return std::fabs(x - ref) < std::fabs(y - ref);
        });
    }
    return b;
}

}  // namespace astro
