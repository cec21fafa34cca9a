// The one road from a body to its place: the elements the method takes for the date, the
// Sun of that date, and the body's geocentric place.

#include "astro/angles.hpp"
#include "astro/astro.hpp"

namespace astro {

OrbitElements elements_at(const Body& body, double jd) {
    OrbitElements elements{};
    elements.semi_major_axis = body.orbit.semi_major_axis;
    elements.eccentricity = body.orbit.eccentricity;
    elements.arg_perihelion = body.orbit.arg_perihelion;
    elements.ascending_node = body.orbit.ascending_node;
    elements.inclination = body.orbit.inclination;
    if (const auto* comet = std::get_if<CometMotion>(&body.motion)) {
        elements.kind = 'C';
        elements.perihelion_jd = comet->perihelion_jd;
        elements.period_years = comet->period_years;
        elements.mean_daily_motion = detail::mean_motion_of_period(comet->period_years);
    } else {
        const auto& asteroid = std::get<AsteroidMotion>(body.motion);
        elements.kind = 'A';
        elements.mean_daily_motion = asteroid.mean_daily_motion;
        asteroid_perihelion(asteroid.epoch_jd, asteroid.epoch_mean_anomaly,
                            asteroid.mean_daily_motion, elements.semi_major_axis, jd, elements);
    }
    return elements;
}

Ephemeris place(const Body& body, double jd, const SunVector& sun) {
    OrbitElements elements = elements_at(body, jd);
    return body_ephemeris(elements, jd, sun);
}

Ephemeris place(const Body& body, double jd) { return place(body, jd, sun_coordinates(jd)); }

}  // namespace astro
