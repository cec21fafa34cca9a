// The precise model's body of an element file's entry: a minor planet from the elements the
// method's body holds (its file gives the mean daily motion, which the motion keeps), a comet
// from its perihelion passage, distance and eccentricity on any conic.

#include "elements/elements.hpp"

namespace elements {

bool has_conic(const Entry& entry) {
    return entry.kind == Kind::comet ? entry.comet_conic.has_value() : entry.body.has_value();
}

const std::string& why_no_conic(const Entry& entry) {
    return entry.kind == Kind::comet ? entry.why_not_conic : entry.why_not;
}

astro::precise::Conic conic_of(const Entry& entry) {
    if (entry.kind == Kind::comet) return astro::precise::conic_of(*entry.comet_conic);
    const astro::Orbit& orbit = entry.body->orbit;
    const auto& motion = std::get<astro::AsteroidMotion>(entry.body->motion);
    return astro::precise::conic_of(astro::precise::MinorPlanetElements{
        motion.epoch_jd, motion.epoch_mean_anomaly, motion.mean_daily_motion,
        orbit.semi_major_axis, orbit.eccentricity, orbit.arg_perihelion, orbit.ascending_node,
        orbit.inclination});
}

}  // namespace elements
