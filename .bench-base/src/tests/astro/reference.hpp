// A second implementation of the library's formulae, written apart from it for the tests and
// shaped differently: rotations as matrices instead of the six orientation factors, atan2 and
// asin instead of the quadrant rules, a table loop for the solar perturbations, Kepler's
// iterates kept in a numbered table, integer conversions for the Julian day. It computes in
// double precision like the library, with angles formed and converted to radians the same
// way, because the unreduced angles (tens of thousands of radians after a few centuries)
// carry a rounding of their own that any other precision would show as a disagreement. Where
// the library and this file agree, a slip in a coefficient, sign, term or quadrant would have
// to be made twice, in two different shapes.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace reference {

using Real = double;

inline constexpr Real pi = std::numbers::pi;

inline Real rad(Real degrees) { return degrees * pi / 180.0; }

// Julian day: integer parts by conversion to an integer type, which drops the fraction
// toward zero as the calculator formula does.
inline Real julian_day(Real day, int month, int year) {
    long long y = year;
    long long m = month;
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    const long long centuries = y / 100;  // C++ integer division truncates toward zero
    const Real count = static_cast<Real>(static_cast<long long>(365.25 * y)) +
                       static_cast<Real>(static_cast<long long>(30.6001 * (m + 1))) + day +
                       1720994.5;
    if (count < 2299161.0) {
        return count;
    }
    return count + static_cast<Real>(2 - centuries + centuries / 4);
}

inline Real julian_day_ut(int hour, int minute, int offset1, int offset2, Real day, int month,
                          int year, Real seconds) {
    const Real hours = hour + minute / 60.0 + seconds / 3600.0 - offset1 - offset2;
    return julian_day(day, month, year) + hours / 24.0;
}

struct Vec {
    Real x, y, z;
};

inline Real length(const Vec& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Rotation about the x axis by +angle (radians) applied to the frame: ecliptic to equator
// for the obliquity.
inline Vec tilt_x(const Vec& v, Real angle) {
    return {v.x, v.y * std::cos(angle) - v.z * std::sin(angle),
            v.y * std::sin(angle) + v.z * std::cos(angle)};
}
inline Vec turn_z(const Vec& v, Real angle) {
    return {v.x * std::cos(angle) - v.y * std::sin(angle),
            v.x * std::sin(angle) + v.y * std::cos(angle), v.z};
}

struct SunResult {
    Vec geocentric;  // AU
    Real radius;     // AU, the corrected radius vector
    Real ra;         // radians, 0 to 2 pi
    Real dec;        // radians
    Real obliquity;  // radians, with nutation
};

inline SunResult sun(Real jd) {
    const Real t = (jd - 2415020.0) / 36525.0;
    const Real l = 279.69668 + 36000.76892 * t + 0.0003025 * t * t;
    const Real m = 358.47583 + 35999.04975 * t - 0.00015 * t * t - 3.3e-06 * t * t * t;
    const Real ecc = 0.01675104 - 4.18e-05 * t - 1.26e-07 * t * t;
    const Real c = (1.91946 - 0.004789 * t - 1.4e-05 * t * t) * std::sin(rad(m)) +
                   (0.020094 - 0.0001 * t) * std::sin(2 * rad(m)) +
                   0.000293 * std::sin(3 * rad(m));
    const Real v = m + c;
    Real r = 1.0000002 * (1 - ecc * ecc) / (1 + ecc * std::cos(rad(v)));
    const Real omega = 259.18 - 1934.142 * t;
    Real lambda = l + c - 0.00569 - 0.00479 * std::sin(rad(omega));

    struct Term {
        Real base, rate, quadratic;  // argument in degrees: base + rate t + quadratic t^2
        bool longitude_by_sine;      // else by cosine
        Real in_longitude;           // degrees
        bool radius_by_sine;
        Real in_radius;  // AU
    };
    static constexpr std::array<Term, 6> terms{{
        {153.23, 22518.7541, 0, false, 0.00134, true, 5.43e-06},
        {216.57, 45037.5082, 0, false, 0.00154, true, 1.575e-05},
        {312.69, 32964.3577, 0, false, 0.002, true, 1.627e-05},
        {350.74, 445267.1142, -0.00144, true, 0.00179, false, 3.076e-05},
        {231.19, 20.2, 0, true, 0.00178, true, 0},
        {353.4, 65928.7155, 0, true, 0, true, 9.27e-06},
    }};
    for (const Term& term : terms) {
        const Real arg = rad(term.base + term.rate * t + term.quadratic * t * t);
        lambda += term.in_longitude * (term.longitude_by_sine ? std::sin(arg) : std::cos(arg));
        r += term.in_radius * (term.radius_by_sine ? std::sin(arg) : std::cos(arg));
    }
    const Real eps = rad(23.452294 - 0.0130125 * t - 1.64e-06 * t * t +
                         5.03e-07 * t * t * t + 0.00256 * std::cos(rad(omega)));

    // The Sun on the ecliptic at longitude lambda, turned into the equator.
    const Vec unit = tilt_x({std::cos(rad(lambda)), std::sin(rad(lambda)), 0}, eps);
    SunResult result{};
    result.radius = r;
    result.obliquity = eps;
    result.dec = std::asin(unit.z);
    result.ra = std::atan2(unit.y, unit.x);
    if (result.ra < 0) {
        result.ra += 2 * pi;
    }
    result.geocentric = {r * std::cos(result.ra) * std::cos(result.dec),
                         r * std::sin(result.ra) * std::cos(result.dec), r * std::sin(result.dec)};
    return result;
}

struct KeplerResult {
    Real anomaly;  // radians, the last iterate
    int updates;   // number of substitutions made
    Real last_change;
};

// Iterates numbered from 1 in a table of 100, as the method is usually laid out by hand.
inline KeplerResult kepler(Real mean_anomaly_deg, Real e) {
    std::array<Real, 100> iterate{};
    const Real m = rad(mean_anomaly_deg);
    iterate[1] = m;
    int k = 1;
    Real change = 0;
    while (true) {
        iterate[k + 1] = m + e * std::sin(iterate[k]);
        change = std::fabs(iterate[k + 1] - iterate[k]);
        ++k;
        if (change <= 1e-07 || k == 99) {
            break;
        }
    }
    return {iterate[k], k - 1, change};
}

struct Elements {
    bool comet;
    Real perihelion_jd, period_years, a, e, peri_deg, node_deg, incl_deg, daily_motion_deg;
};

struct Place {
    Vec heliocentric;  // AU, equatorial of date
    Vec geocentric;    // AU
    Real ra;           // radians, 0 to 2 pi
    Real dec;          // radians
    Real daily_motion_deg;
};

inline Place body(const Elements& el, Real jd, const Vec& sun) {
    const Real n = el.comet ? 360.0 / (el.period_years * 365.25) : el.daily_motion_deg;
    const Real ecc_anomaly = kepler(n * (jd - el.perihelion_jd), el.e).anomaly;
    const Real t = (jd - 2415020.0) / 36525.0;
    const Real eps = rad(23.452294 - 0.013012 * t - 0.000001 * t * t);

    // In the orbit plane (x to perihelion), then: argument of perihelion about the pole of
    // the orbit, inclination about the line of nodes, node about the pole of the ecliptic,
    // obliquity about the equinox line.
    const Vec in_plane{el.a * (std::cos(ecc_anomaly) - el.e),
                       el.a * std::sqrt(1 - el.e * el.e) * std::sin(ecc_anomaly), 0};
    const Vec helio = tilt_x(turn_z(tilt_x(turn_z(in_plane, rad(el.peri_deg)), rad(el.incl_deg)),
                                    rad(el.node_deg)),
                             eps);
    Place place{};
    place.heliocentric = helio;
    place.geocentric = {helio.x + sun.x, helio.y + sun.y, helio.z + sun.z};
    place.daily_motion_deg = n;
    place.ra = std::atan2(place.geocentric.y, place.geocentric.x);
    if (place.ra < 0) {
        place.ra += 2 * pi;
    }
    place.dec = std::atan2(place.geocentric.z,
                           std::hypot(place.geocentric.x, place.geocentric.y));
    return place;
}

struct Perihelion {
    Real jd;
    Real period_years;
};

// Period by period, as the method states it, with no shortcut: callers keep it to inputs
// that need at most a few million steps.
inline Perihelion asteroid(Real epoch_jd, Real epoch_m, Real n, Real a, Real computing_jd) {
    Real t = epoch_jd - epoch_m / n;
    const Real p = a * std::sqrt(a);  // Kepler's third law, years from AU
    const Real d = p * 365.25;
    if (t - computing_jd > d / 2) {
        do {
            t -= d;
        } while (t - computing_jd >= d);
    }
    if (computing_jd - t > d / 2) {
        do {
            t += d;
        } while (computing_jd - t >= d);
    }
    return {t, p};
}

}  // namespace reference
