// Reduction of orbital elements and places between equinoxes. The orbit is rotated, not its
// angles: the pole of the orbit and the direction to perihelion are vectors that any frame
// rotation carries exactly, and the angles read off them afterwards need no case analysis.

#include <cmath>

#include <erfa.h>

#include "astro/angles.hpp"
#include "astro/astro.hpp"

namespace astro {
namespace {

using detail::degrees;
using detail::radians;

// ERFA takes a Julian day in two parts; splitting at MJD 0 keeps the fraction exact.
constexpr double mjd_zero = 2400000.5;

struct Vector {
    double x, y, z;
};

Vector times(const Rotation& r, const Vector& v) {
    return {r.m[0][0] * v.x + r.m[0][1] * v.y + r.m[0][2] * v.z,
            r.m[1][0] * v.x + r.m[1][1] * v.y + r.m[1][2] * v.z,
            r.m[2][0] * v.x + r.m[2][1] * v.y + r.m[2][2] * v.z};
}

Vector cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Rotation transposed(const Rotation& r) {
    Rotation t{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) t.m[i][j] = r.m[j][i];
    }
    return t;
}

// An angle in degrees brought to 0..360.
double one_turn(double deg) {
    // fmod gives back any angle of less than a turn as it is.
    const double reduced = std::fabs(deg) < detail::degrees_per_turn
                               ? deg
                               : std::fmod(deg, detail::degrees_per_turn);
    return reduced < 0 ? reduced + detail::degrees_per_turn : reduced;
}

}  // namespace

Rotation ecliptic_precession(double from_jd, double to_jd) {
    Rotation from{}, to{}, result{};
    eraEcm06(mjd_zero, from_jd - mjd_zero, from.m);
    eraEcm06(mjd_zero, to_jd - mjd_zero, to.m);
    Rotation from_t = transposed(from);
    eraRxr(to.m, from_t.m, result.m);
    return result;
}

Orbit rotate_orbit(const Orbit& orbit, const Rotation& ecliptic) {
    const double i = radians(orbit.inclination);
    const double node = radians(orbit.ascending_node);
    const double w = radians(orbit.arg_perihelion);
    // The orbit's pole and the unit vector towards perihelion, in ecliptic coordinates.
    const Vector pole{std::sin(i) * std::sin(node), -std::sin(i) * std::cos(node), std::cos(i)};
    const Vector perihelion{
        std::cos(w) * std::cos(node) - std::sin(w) * std::sin(node) * std::cos(i),
        std::cos(w) * std::sin(node) + std::sin(w) * std::cos(node) * std::cos(i),
        std::sin(w) * std::sin(i)};

    const Vector p = times(ecliptic, pole);
    const Vector q = times(ecliptic, perihelion);

    Orbit turned = orbit;
    turned.inclination = degrees(std::acos(detail::clamped_cosine(p.z)));
    const double new_node = std::atan2(p.x, -p.y);
    turned.ascending_node = one_turn(degrees(new_node));
    // The argument of perihelion: the angle from the ascending node to perihelion, counted
    // about the pole in the direction of motion.
    const Vector node_dir{std::cos(new_node), std::sin(new_node), 0.0};
    turned.arg_perihelion =
        one_turn(degrees(std::atan2(dot(cross(node_dir, q), p), dot(node_dir, q))));
    return turned;
}

Body body_of_date(const Body& j2000, double jd) {
    Body of_date = j2000;
    of_date.orbit = rotate_orbit(j2000.orbit, ecliptic_precession(j2000_jd, jd));
    return of_date;
}

Rotation equator_to_j2000(double jd) {
    Rotation precession{};
    eraPmat06(mjd_zero, jd - mjd_zero, precession.m);
    return transposed(precession);
}

Ephemeris rotate_place(const Ephemeris& place, const Rotation& equatorial) {
    const double ra = radians(place.right_ascension * detail::degrees_per_hour);
    const double dec = radians(place.declination);
    const Vector direction{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra),
                           std::sin(dec)};
    const Vector turned = times(equatorial, direction);
    Ephemeris result = place;
    double hours = degrees(std::atan2(turned.y, turned.x)) / detail::degrees_per_hour;
    if (hours < 0) hours += 24.0;
    if (hours >= 24.0) hours -= 24.0;
    result.right_ascension = hours;
    result.declination = degrees(std::atan2(turned.z, std::hypot(turned.x, turned.y)));
    return result;
}

}  // namespace astro
