// The observing circumstances: the triangle Sun-Earth-body, whose three sides the place
// already knows, and the brightness laws of minor planets and comets.

#include <cmath>
#include <limits>
#include <numbers>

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
// Within a degree of 180 the phase functions fall below the smallest double, and the blend
// is taken in logarithms instead, so that the magnitude stays a number (a large one)
// wherever the blend is positive (G from about -0.2976 to 1).
double minor_planet_magnitude(double h, double g, double r, double delta, double phase_deg) {
    const double log_half_tan = std::log(std::tan(detail::radians(phase_deg) / 2.0));
    const double log_phi1 = -3.33 * std::exp(0.63 * log_half_tan);
    const double log_phi2 = -1.87 * std::exp(1.22 * log_half_tan);
    const double phi1 = std::exp(log_phi1);
    const double phi2 = std::exp(log_phi2);
    const double distances = r * delta;
    const double blend = (1.0 - g) * phi1 + g * phi2;
    if (blend >= std::numeric_limits<double>::min()) {
        return h + 2.5 * std::log10(distances * distances / blend);
    }
    // About the term of phi1 for G below 0 (the other then subtracts), else about the larger
    // of the two weighted terms (a weight of 0 gives the logarithm -inf, the other term).
    double log_blend = 0.0;
    if (g < 0.0) {
        log_blend = std::log(1.0 - g) + log_phi1 +
                    std::log1p(g / (1.0 - g) * std::exp(log_phi2 - log_phi1));
    } else {
        const double term1 = std::log(1.0 - g) + log_phi1, term2 = std::log(g) + log_phi2;
        const double larger = std::fmax(term1, term2);
        log_blend = larger + std::log(std::exp(term1 - larger) + std::exp(term2 - larger));
    }
    return h + 5.0 * std::log10(distances) - 2.5 * log_blend / std::numbers::ln10;
}

double comet_magnitude(double h, double k, double r, double delta) {
    return h + 5.0 * std::log10(delta) + 2.5 * k * std::log10(r);
}

}  // namespace astro
