// Places in blocks: the body's constants computed once, the dates' (the Sun, the obliquity)
// once per date, and Kepler's equation for a chunk of places at a time. The arithmetic of
// each place is the one of place(): elements_at and body_ephemeris share their pieces with
// this file (orientation_of, place_from_anomaly, solve_kepler's loop), so the two agree bit
// for bit by construction, and the tests hold them to it.

#include <algorithm>
#include <cmath>

#include "astro/angles.hpp"
#include "astro/astro.hpp"
#include "astro/engine.hpp"

namespace astro {
namespace {

// Places solved together: enough to keep Kepler's lanes busy, few enough to stay in the
// first-level cache.
constexpr std::size_t chunk = 256;

PreparedBody prepare_orbit(const Body& body) {
    PreparedBody prepared;
    const Orbit& orbit = body.orbit;
    prepared.semi_major_axis = orbit.semi_major_axis;
    prepared.eccentricity = orbit.eccentricity;
    prepared.axis_ratio = std::sqrt(1.0 - orbit.eccentricity * orbit.eccentricity);
    prepared.orientation =
        orientation_of(orbit.arg_perihelion, orbit.ascending_node, orbit.inclination);
    if (const auto* comet = std::get_if<CometMotion>(&body.motion)) {
        prepared.comet = true;
        prepared.perihelion_jd = comet->perihelion_jd;
        prepared.mean_daily_motion = detail::mean_motion_of_period(comet->period_years);
    } else {
        prepared.asteroid = std::get<AsteroidMotion>(body.motion);
        prepared.mean_daily_motion = prepared.asteroid.mean_daily_motion;
    }
    return prepared;
}

// The places of n (body, instant) pairs, body_of(k) and instant_of(k) giving the k-th.
template <class BodyOf, class InstantOf>
void places_of_pairs(std::size_t n, BodyOf body_of, InstantOf instant_of, Ephemeris* out) {
    double mean_anomaly[chunk];
    double eccentricity[chunk];
    double ecc_anomaly[chunk];
    for (std::size_t first = 0; first < n; first += chunk) {
        const std::size_t count = std::min(chunk, n - first);
        for (std::size_t k = 0; k < count; ++k) {
            const PreparedBody& body = body_of(first + k);
            mean_anomaly[k] = mean_anomaly_at(body, instant_of(first + k).jd);
            eccentricity[k] = body.eccentricity;
        }
        solve_kepler_many(mean_anomaly, eccentricity, ecc_anomaly, count);
        for (std::size_t k = 0; k < count; ++k) {
            const PreparedBody& body = body_of(first + k);
            out[first + k] =
                place_from_anomaly(body.orientation, body.semi_major_axis, body.eccentricity,
                                   body.axis_ratio, ecc_anomaly[k], instant_of(first + k));
        }
    }
}

}  // namespace

PreparedBody prepare(const Body& body) { return prepare_orbit(body); }

PreparedBody prepare(const Body& body, double first_jd, double last_jd) {
    PreparedBody prepared = prepare_orbit(body);
    if (!prepared.comet) {
        prepared.steps = std::make_shared<const PerihelionSteps>(
            perihelion_steps(prepared.asteroid, prepared.semi_major_axis, first_jd, last_jd));
    }
    return prepared;
}

double mean_anomaly_at(const PreparedBody& body, double jd) {
    if (body.comet) return body.mean_daily_motion * (jd - body.perihelion_jd);
    double perihelion;
    if (body.steps) {
        perihelion = perihelion_jd(*body.steps, jd);
    } else {
        OrbitElements elements{};
        asteroid_perihelion(body.asteroid.epoch_jd, body.asteroid.epoch_mean_anomaly,
                            body.asteroid.mean_daily_motion, body.semi_major_axis, jd, elements);
        perihelion = elements.perihelion_jd;
    }
    return body.mean_daily_motion * (jd - perihelion);
}

void places(const PreparedBody& body, std::span<const Instant> at, std::span<Ephemeris> out) {
    places_of_pairs(
        at.size(), [&](std::size_t) -> const PreparedBody& { return body; },
        [&](std::size_t k) -> const Instant& { return at[k]; }, out.data());
}

void places(std::span<const PreparedBody> bodies, const Instant& at, std::span<Ephemeris> out) {
    places_of_pairs(
        bodies.size(), [&](std::size_t k) -> const PreparedBody& { return bodies[k]; },
        [&](std::size_t) -> const Instant& { return at; }, out.data());
}

void places(std::span<const PreparedBody> bodies, std::span<const Instant> at,
            std::span<Ephemeris> out) {
    places_of_pairs(
        bodies.size(), [&](std::size_t k) -> const PreparedBody& { return bodies[k]; },
        [&](std::size_t k) -> const Instant& { return at[k]; }, out.data());
}

}  // namespace astro
