// Geocentric place of a body on an elliptic orbit: the mean anomaly from the mean daily
// motion, the eccentric anomaly from Kepler's equation, the heliocentric position from the
// eccentric anomaly along the orbit's two unit vectors (towards perihelion and towards true
// anomaly 90 degrees) in equatorial coordinates of date, and the geocentric position by
// adding the Sun's geocentric vector. The true anomaly is never formed.

#include <cmath>

#include "astro/angles.hpp"
#include "astro/astro.hpp"

namespace astro {
namespace {

using detail::degrees;
using detail::radians;

using detail::degrees_per_turn;
using detail::degrees_per_hour;


// Right ascension (hours, 0 to 24) of the direction (xi, eta) in the equator. The arctangent
// of eta / xi covers half a turn only; the signs of eta and of the arctangent tell which half.
// On the axes the quotient is not formed and the direction is read off directly. The
// direction of a zero vector is undefined: 0 h stands for it, so that a body placed at the
// centre of the Earth still gives finite numbers.
double right_ascension_hours(double xi, double eta) {
    if (xi == 0.0 && eta == 0.0) {
        return 0.0;
    }
    if (eta == 0.0) {
        return xi > 0.0 ? 0.0 : 12.0;
    }
    if (xi == 0.0) {
        return eta > 0.0 ? 6.0 : 18.0;
    }
    const double a = degrees(std::atan(eta / xi));
    const double s1 = eta >= 0.0 ? 1.0 : -1.0;
    const double s2 = a >= 0.0 ? 1.0 : -1.0;
    return (a + 180.0 - 90.0 * (s1 + s2)) / degrees_per_hour;
}

// Declination (degrees) of (xi, eta, zeta): the poles when the vector is on the polar axis,
// and 0 for the zero vector, whose direction is undefined.
double declination_degrees(double xi, double eta, double zeta) {
    const double in_equator = std::sqrt(xi * xi + eta * eta);
    if (in_equator == 0.0) {
        if (zeta == 0.0) {
            return 0.0;
        }
        return zeta > 0.0 ? 90.0 : -90.0;
    }
    return degrees(std::atan(zeta / in_equator));
}

}  // namespace

Ephemeris body_ephemeris(OrbitElements& elements, double jd, const SunVector& sun) {
    // A comet is given by its period; its mean daily motion follows and is kept in the
    // elements, where the caller sees it. Any other kind is taken as an asteroid, whose mean
    // daily motion was typed.
    if (is_comet(elements.kind)) {
        elements.mean_daily_motion =
            degrees_per_turn / (elements.period_years * detail::days_per_julian_year);
    }
    const double mean_anomaly = elements.mean_daily_motion * (jd - elements.perihelion_jd);
    const double e = elements.eccentricity;
    const double ecc_anomaly = solve_kepler(mean_anomaly, e);

    const double node = radians(elements.ascending_node);
    const double peri = radians(elements.arg_perihelion);
    const double incl = radians(elements.inclination);

    // Obliquity of the ecliptic of date, the mean one: the body's place gets no nutation.
    const double t = detail::centuries_since_1900(jd);
    const double eps = radians(23.452294 - 0.013012 * t - 0.000001 * (t * t));

    // The orbit's orientation: the line of nodes and the normal to it in the orbit plane,
    // rotated from the ecliptic into the equator.
    const double fx1 = std::cos(node);
    const double fx2 = -std::cos(incl) * std::sin(node);
    const double fy1 = std::sin(node) * std::cos(eps);
    const double fy2 = std::cos(incl) * std::cos(node) * std::cos(eps) -
                       std::sin(incl) * std::sin(eps);
    const double fz1 = std::sin(node) * std::sin(eps);
    const double fz2 = std::cos(incl) * std::cos(node) * std::sin(eps) +
                       std::sin(incl) * std::cos(eps);

    // Unit vectors towards perihelion (p) and towards true anomaly 90 degrees (q): the node
    // frame turned by the argument of perihelion within the orbit plane.
    const double px = fx1 * std::cos(peri) + fx2 * std::sin(peri);
    const double py = fy1 * std::cos(peri) + fy2 * std::sin(peri);
    const double pz = fz1 * std::cos(peri) + fz2 * std::sin(peri);
    const double qx = fx2 * std::cos(peri) - fx1 * std::sin(peri);
    const double qy = fy2 * std::cos(peri) - fy1 * std::sin(peri);
    const double qz = fz2 * std::cos(peri) - fz1 * std::sin(peri);

    // Position in the orbit plane: a (cos E - e) along p and b sin E along q, b being the
    // semi-minor axis, a times the axis ratio sqrt(1 - e^2).
    const double a = elements.semi_major_axis;
    const double cos_e = std::cos(ecc_anomaly);
    const double sin_e = std::sin(ecc_anomaly);
    const double axis_ratio = std::sqrt(1.0 - e * e);
    const double x = a * px * (cos_e - e) + a * qx * axis_ratio * sin_e;
    const double y = a * py * (cos_e - e) + a * qy * axis_ratio * sin_e;
    const double z = a * pz * (cos_e - e) + a * qz * axis_ratio * sin_e;

    // The Sun's vector points from the Earth to the Sun, so adding it to the heliocentric
    // vector gives the geocentric one.
    const double xi = x + sun.x;
    const double eta = y + sun.y;
    const double zeta = z + sun.z;

    Ephemeris place{};
    place.sun_distance = std::sqrt(x * x + y * y + z * z);
    place.earth_distance = std::sqrt(xi * xi + eta * eta + zeta * zeta);
    place.right_ascension = right_ascension_hours(xi, eta);
    place.declination = declination_degrees(xi, eta, zeta);
    return place;
}

}  // namespace astro
