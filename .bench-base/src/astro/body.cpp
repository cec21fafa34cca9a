// Geocentric place of a body on an elliptic orbit: the mean anomaly from the mean daily
// motion, the eccentric anomaly from Kepler's equation, the heliocentric position from the
// eccentric anomaly along the orbit's two unit vectors (towards perihelion and towards true
// anomaly 90 degrees) in equatorial coordinates of date, and the geocentric position by
// adding the Sun's geocentric vector. The true anomaly is never formed.

#include <algorithm>
#include <cmath>

#include "astro/angles.hpp"
#include "astro/astro.hpp"
#include "astro/engine.hpp"

namespace astro {
namespace {

using detail::degrees;
using detail::radians;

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
    return detail::in_quadrant(degrees(std::atan(eta / xi)), eta >= 0.0, 180.0) /
           degrees_per_hour;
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

// The mean obliquity of the ecliptic of date, as this routine has it: the body's place gets
// no nutation (the Sun's obliquity, with its nutation term, is the Sun's own).
void obliquity_of_date(double jd, double& cos_eps, double& sin_eps) {
    const double t = detail::centuries_since_1900(jd);
    const double eps = radians(23.452294 - 0.013012 * t - 0.000001 * (t * t));
    cos_eps = std::cos(eps);
    sin_eps = std::sin(eps);
}

}  // namespace

Instant instant_at(double jd) {
    Instant instant{jd, sun_coordinates(jd), 0.0, 0.0};
    obliquity_of_date(jd, instant.cos_obliquity, instant.sin_obliquity);
    return instant;
}

void instants_at(const double* jd, Instant* out, std::size_t n) {
    constexpr std::size_t at_once = 64;
    SunVector sun[at_once];
    for (std::size_t first = 0; first < n; first += at_once) {
        const std::size_t count = std::min(at_once, n - first);
        sun_coordinates_many(jd + first, sun, count);
        for (std::size_t k = 0; k < count; ++k) {
            Instant& instant = out[first + k];
            instant = Instant{jd[first + k], sun[k], 0.0, 0.0};
            obliquity_of_date(jd[first + k], instant.cos_obliquity, instant.sin_obliquity);
        }
    }
}

Orientation orientation_of(double arg_perihelion, double ascending_node, double inclination) {
    const double node = radians(ascending_node);
    const double peri = radians(arg_perihelion);
    const double incl = radians(inclination);
    Orientation o{};
    o.cos_node = std::cos(node);
    o.sin_node = std::sin(node);
    o.cos_incl = std::cos(incl);
    o.sin_incl = std::sin(incl);
    o.cos_peri = std::cos(peri);
    o.sin_peri = std::sin(peri);
    o.cos_incl_cos_node = o.cos_incl * o.cos_node;
    // The line of nodes (fx1) and the normal to it in the orbit plane (fx2) have x
    // components that the obliquity, a rotation about the x axis, leaves alone.
    const double fx1 = o.cos_node;
    const double fx2 = -o.cos_incl * o.sin_node;
    o.px = fx1 * o.cos_peri + fx2 * o.sin_peri;
    o.qx = fx2 * o.cos_peri - fx1 * o.sin_peri;
    return o;
}

Ephemeris place_from_anomaly(const Orientation& o, double semi_major_axis, double eccentricity,
                             double axis_ratio, double ecc_anomaly, const Instant& instant) {
    const double cos_eps = instant.cos_obliquity;
    const double sin_eps = instant.sin_obliquity;
    // The orbit's orientation: the line of nodes and the normal to it in the orbit plane,
    // rotated from the ecliptic into the equator (their x components, fx1 and fx2, are
    // already in px and qx).
    const double fy1 = o.sin_node * cos_eps;
    const double fy2 = o.cos_incl_cos_node * cos_eps - o.sin_incl * sin_eps;
    const double fz1 = o.sin_node * sin_eps;
    const double fz2 = o.cos_incl_cos_node * sin_eps + o.sin_incl * cos_eps;

    // Unit vectors towards perihelion (p) and towards true anomaly 90 degrees (q): the node
    // frame turned by the argument of perihelion within the orbit plane.
    const double px = o.px;
    const double py = fy1 * o.cos_peri + fy2 * o.sin_peri;
    const double pz = fz1 * o.cos_peri + fz2 * o.sin_peri;
    const double qx = o.qx;
    const double qy = fy2 * o.cos_peri - fy1 * o.sin_peri;
    const double qz = fz2 * o.cos_peri - fz1 * o.sin_peri;

    // Position in the orbit plane: a (cos E - e) along p and b sin E along q, b being the
    // semi-minor axis, a times the axis ratio sqrt(1 - e^2).
    const double a = semi_major_axis;
    const double e = eccentricity;
    const double cos_e = std::cos(ecc_anomaly);
    const double sin_e = std::sin(ecc_anomaly);
    const double x = a * px * (cos_e - e) + a * qx * axis_ratio * sin_e;
    const double y = a * py * (cos_e - e) + a * qy * axis_ratio * sin_e;
    const double z = a * pz * (cos_e - e) + a * qz * axis_ratio * sin_e;

    // The Sun's vector points from the Earth to the Sun, so adding it to the heliocentric
    // vector gives the geocentric one.
    const double xi = x + instant.sun.x;
    const double eta = y + instant.sun.y;
    const double zeta = z + instant.sun.z;

    Ephemeris place{};
    place.sun_distance = std::sqrt(x * x + y * y + z * z);
    place.earth_distance = std::sqrt(xi * xi + eta * eta + zeta * zeta);
    place.right_ascension = right_ascension_hours(xi, eta);
    place.declination = declination_degrees(xi, eta, zeta);
    return place;
}

Ephemeris body_ephemeris(OrbitElements& elements, double jd, const SunVector& sun) {
    // A comet is given by its period; its mean daily motion follows and is kept in the
    // elements, where the caller sees it. Any other kind is taken as an asteroid, whose mean
    // daily motion was typed.
    if (is_comet(elements.kind)) {
        elements.mean_daily_motion = detail::mean_motion_of_period(elements.period_years);
    }
    const double mean_anomaly = elements.mean_daily_motion * (jd - elements.perihelion_jd);
    const double e = elements.eccentricity;
    const double ecc_anomaly = solve_kepler(mean_anomaly, e);

    Instant instant{jd, sun, 0.0, 0.0};
    obliquity_of_date(jd, instant.cos_obliquity, instant.sin_obliquity);
    const Orientation o = orientation_of(elements.arg_perihelion, elements.ascending_node,
                                         elements.inclination);
    return place_from_anomaly(o, elements.semi_major_axis, e, std::sqrt(1.0 - e * e),
                              ecc_anomaly, instant);
}

}  // namespace astro
