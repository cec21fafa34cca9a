// The command line's road from an element file's body to a line: the J2000 elements reduced
// to the ecliptic of the line's date, then the method exactly as the dialogue runs it.

#include "cli/cli.hpp"

namespace cli {

Instant instant(double jd) {
    Instant at{};
    at.jd = jd;
    at.sun = astro::sun_coordinates(jd);
    at.earth_sun_distance = astro::sun_distance(at.sun);
    at.to_date = astro::ecliptic_precession(astro::j2000_jd, jd);
    at.to_j2000 = astro::equator_to_j2000(jd);
    return at;
}

Line compute(const elements::Entry& entry, const Instant& at, Equinox equinox) {
    astro::Body of_date = *entry.body;
    of_date.orbit = astro::rotate_orbit(entry.body->orbit, at.to_date);
    Line line{};
    line.jd = at.jd;
    line.place = astro::place(of_date, at.jd, at.sun);
    line.aspect = astro::aspect(line.place, at.earth_sun_distance);
    if (equinox == Equinox::j2000) line.place = astro::rotate_place(line.place, at.to_j2000);
    if (entry.magnitude) {
        const double r = line.place.sun_distance;
        const double delta = line.place.earth_distance;
        if (entry.kind == elements::Kind::comet) {
            if (entry.slope) line.magnitude = astro::comet_magnitude(*entry.magnitude, *entry.slope, r, delta);
        } else {
            line.magnitude = astro::minor_planet_magnitude(
                *entry.magnitude, entry.slope.value_or(0.15), r, delta, line.aspect.phase_angle);
        }
    }
    return line;
}

}  // namespace cli
