// The observing circumstances: the triangle Sun-Earth-body, whose three sides the place
// already knows, and the brightness laws of minor planets and comets.

#include <cmath>

#include "astro/angles.hpp"
#include "astro/astro.hpp"

namespace astro {
namespace {

// The angle (degrees) opposite side c of a triangle with sides a, b, c.
double angle_opposite(double a, double b, double c) {
    const double cosine = (a * a + b * b - c * c) / (2.0 * a * b);
    return detail::degrees(std::acos(detail::clamped_cosine(cosine)));
}

}  // namespace

double sun_distance(const SunVector& sun) {
    return std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z);
}

Aspect aspect(const Ephemeris& place, double earth_sun_distance) {
    const double r = place.sun_distance;
    const double delta = place.earth_distance;
    const double big_r = earth_sun_distance;
    return {angle_opposite(big_r, delta, r), angle_opposite(r, delta, big_r)};
}

// Bowell and others (1989): the two phase functions of the H, G system, blended by G.
// Both powers of tan(alpha / 2) come from its one logarithm, and the distances' 5 log10(r
// delta) and the phase's -2.5 log10(phi) are one logarithm, 2.5 log10((r delta)^2 / phi).
double minor_planet_magnitude(double h, double g, double r, double delta, double phase_deg) {
    const double log_half_tan = std::log(std::tan(detail::radians(phase_deg) / 2.0));
    const double phi1 = std::exp(-3.33 * std::exp(0.63 * log_half_tan));
    const double phi2 = std::exp(-1.87 * std::exp(1.22 * log_half_tan));
    const double distances = r * delta;
    return h + 2.5 * std::log10(distances * distances / ((1.0 - g) * phi1 + g * phi2));
}

double comet_magnitude(double h, double k, double r, double delta) {
    return h + 5.0 * std::log10(delta) + 2.5 * k * std::log10(r);
}

}  // namespace astro
