// Places seen from a site: the light-time from the site, the astrometric direction in the
// ICRF and of date, the apparent direction, the horizon, refraction and air mass, the
// motion on the sky, the side of the Sun and the Moon.

#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "astro/angles.hpp"
#include "astro/observer.hpp"

namespace astro {
namespace {

using detail::degrees;
using detail::radians;

constexpr double mjd_zero = 2400000.5;
// The speed of light, AU per day.
constexpr double light_au_per_day = ERFA_DC;
constexpr double light_time_tolerance_days = 1e-10;
constexpr int light_time_passes = 10;
// Half the interval of the central difference of the motion on the sky.
constexpr double motion_half_step_days = 30.0 / ERFA_DAYSEC;
constexpr double minutes_per_day = 1440.0;
constexpr double arcseconds_per_degree = 3600.0;
constexpr double hours_per_radian = 12.0 / detail::pi;

// The standard atmosphere of the refraction, and the one Saemundsson's formula is for.
constexpr double pressure_hpa = 1013.25;
constexpr double temperature_c = 10.0;
constexpr double formula_pressure_hpa = 1010.0;
constexpr double formula_temperature_k = 283.0;
constexpr double kelvin_at_0_c = 273.0;
// Below the first the refraction is taken down linearly to none at the second (degrees).
constexpr double lowest_refracted_altitude = -1.0;
constexpr double unrefracted_altitude = -2.0;

struct Vec {
    double v[3];
};

Vec vec(const Cartesian& c) { return {{c.x, c.y, c.z}}; }

Cartesian minus(const Cartesian& a, const Cartesian& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double length(const Cartesian& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// An angle from atan2 (-pi..pi) as 0..360 degrees, as eraAnp would turn it, without its fmod.
double position_angle_degrees(double angle) {
    return degrees(angle < 0.0 ? angle + 2.0 * detail::pi : angle);
}

SkyPlace sky_place(const double v[3]) {
    double ra = 0, dec = 0;
    eraC2s(const_cast<double*>(v), &ra, &dec);
    return {eraAnp(ra) * hours_per_radian, degrees(dec)};
}

// The vector from the observer's position to the body as its light left it, with the
// light-time (days) written into `tau`.
Cartesian light_time_vector(const Cartesian& from, double tt_jd, const BodyPosition& body,
                            double& tau) {
    Cartesian rho = minus(body(tt_jd), from);
    tau = length(rho) / light_au_per_day;
    for (int pass = 0; pass < light_time_passes; ++pass) {
        rho = minus(body(tt_jd - tau), from);
        const double next = length(rho) / light_au_per_day;
        const bool settled = std::fabs(next - tau) < light_time_tolerance_days;
        tau = next;
        if (settled) break;
    }
    return rho;
}

}  // namespace

Topocentric topocentric(const Observer& observer, const BodyPosition& body) {
    Topocentric t{};
    t.astrometric_vector = light_time_vector(observer.position, observer.tt_jd, body,
                                             t.light_time);
    t.distance = length(t.astrometric_vector);
    Vec rho = vec(t.astrometric_vector);
    t.astrometric = sky_place(rho.v);

    double of_date[3];
    eraRxp(const_cast<double(*)[3]>(observer.bias_precession), rho.v, of_date);
    t.astrometric_of_date = sky_place(of_date);

    // Aberration for the site's barycentric velocity (in units of c), with the Sun's
    // distance for the gravitational term; then into CIRS.
    double direction[3], velocity[3], aberrated[3], intermediate[3];
    eraPn(rho.v, &t.distance, direction);
    const Vec v = vec(observer.barycentric_velocity);
    for (int i = 0; i < 3; ++i) velocity[i] = v.v[i] / light_au_per_day;
    const double bm1 = std::sqrt(1.0 - eraPdp(velocity, velocity));
    eraAb(direction, velocity, length(observer.position), bm1, aberrated);
    eraRxp(const_cast<double(*)[3]>(observer.celestial_to_intermediate), aberrated,
           intermediate);
    t.intermediate = sky_place(intermediate);
    // Right ascension from the true equinox: the CIO's minus the equation of the origins.
    t.apparent = t.intermediate;
    t.apparent.right_ascension =
        eraAnp(radians(t.intermediate.right_ascension * detail::degrees_per_hour) -
               observer.equation_of_origins) *
        hours_per_radian;
    return t;
}

double refraction(double true_altitude_deg) {
    return refraction(true_altitude_deg, Atmosphere{pressure_hpa, temperature_c});
}

double standard_pressure(double height_m) {
    // ISO 2533's troposphere: the temperature falling 6.5 K a kilometre from 288.15 K.
    constexpr double lapse_per_metre = 2.25577e-5;
    constexpr double exponent = 5.25588;
    return pressure_hpa * std::pow(1.0 - lapse_per_metre * height_m, exponent);
}

double refraction(double true_altitude_deg, const Atmosphere& air) {
    if (true_altitude_deg <= unrefracted_altitude) return 0.0;
    const double h = std::fmax(true_altitude_deg, lowest_refracted_altitude);
    // Arcminutes; the constant makes the refraction vanish at the zenith.
    const double arcmin = 1.02 / std::tan(radians(h + 10.3 / (h + 5.11))) + 0.0019279;
    const double atmosphere = (air.pressure_hpa / formula_pressure_hpa) *
                              (formula_temperature_k / (kelvin_at_0_c + air.temperature_c));
    const double fade = true_altitude_deg >= lowest_refracted_altitude
                            ? 1.0
                            : (true_altitude_deg - unrefracted_altitude) /
                                  (lowest_refracted_altitude - unrefracted_altitude);
    return arcmin * atmosphere / 60.0 * fade;
}

double airmass(double apparent_altitude_deg) {
    const double h = apparent_altitude_deg;
    return 1.0 / std::sin(radians(h + 244.0 / (165.0 + 47.0 * std::pow(h, 1.1))));
}

Horizontal horizontal(const Observer& observer, const Topocentric& place, bool refracted) {
    return horizontal(observer, place, refracted, Atmosphere{pressure_hpa, temperature_c});
}

Horizontal horizontal(const Observer& observer, const Topocentric& place, bool refracted,
                      const Atmosphere& air) {
    const double ha = observer.local_rotation -
                      radians(place.intermediate.right_ascension * detail::degrees_per_hour);
    double az = 0, el = 0;
    eraHd2ae(ha, radians(place.intermediate.declination), observer.latitude, &az, &el);
    Horizontal h{};
    h.altitude = degrees(el);
    if (refracted) h.altitude += refraction(h.altitude, air);
    h.azimuth = degrees(az);
    h.hour_angle = eraAnpm(ha) * hours_per_radian;
    if (h.altitude >= 0) h.airmass = airmass(h.altitude);
    return h;
}

SkyMotion sky_motion(const Observer& observer, const BodyPosition& body) {
    const double dt = motion_half_step_days;
    const Cartesian step{observer.velocity.x * dt, observer.velocity.y * dt,
                         observer.velocity.z * dt};
    const Cartesian before_at = minus(observer.position, step);
    const Cartesian after_at{observer.position.x + step.x, observer.position.y + step.y,
                             observer.position.z + step.z};
    double tau = 0;
    Vec before = vec(light_time_vector(before_at, observer.tt_jd - dt, body, tau));
    Vec after = vec(light_time_vector(after_at, observer.tt_jd + dt, body, tau));
    double ra1 = 0, dec1 = 0, ra2 = 0, dec2 = 0;
    eraC2s(before.v, &ra1, &dec1);
    eraC2s(after.v, &ra2, &dec2);
    const double minutes = 2.0 * dt * minutes_per_day;
    return {degrees(eraSepp(before.v, after.v)) * arcseconds_per_degree / minutes,
            degrees(eraAnp(eraPas(ra1, dec1, ra2, dec2)))};
}

SkyMotion sky_motion(const Observer& observer, const Cartesian& astrometric_vector,
                     const Cartesian& body_velocity) {
    Vec rho = vec(astrometric_vector);
    const double distance = length(astrometric_vector);
    const double per_distance = 1.0 / distance;
    double u[3];
    for (int i = 0; i < 3; ++i) u[i] = rho.v[i] * per_distance;
    // rho(t) = body(t - tau(t)) - site(t), tau = |rho| / c: d rho / dt = v_body (1 - tau')
    // - v_site, with tau' = u . (d rho / dt) / c solved for.
    Vec vb = vec(body_velocity), vs = vec(observer.velocity);
    const double tau_rate = (eraPdp(u, vb.v) - eraPdp(u, vs.v)) / (light_au_per_day +
                                                                   eraPdp(u, vb.v));
    double rate[3];
    for (int i = 0; i < 3; ++i) rate[i] = vb.v[i] * (1.0 - tau_rate) - vs.v[i];
    // Across the line of sight: towards the north and the east of the place, the cosine and
    // sine of its right ascension and declination read off the unit vector itself (at a pole,
    // right ascension 0).
    const double cos_dec = std::sqrt(u[0] * u[0] + u[1] * u[1]);
    const double per_cos_dec = cos_dec > 0.0 ? 1.0 / cos_dec : 0.0;
    const double cos_ra = cos_dec > 0.0 ? u[0] * per_cos_dec : 1.0;
    const double sin_ra = u[1] * per_cos_dec;
    const double north[3] = {-u[2] * cos_ra, -u[2] * sin_ra, cos_dec};
    const double east[3] = {-sin_ra, cos_ra, 0.0};
    const double vn = eraPdp(rate, const_cast<double*>(north));
    const double ve = eraPdp(rate, const_cast<double*>(east));
    const double radians_per_day = std::sqrt(vn * vn + ve * ve) * per_distance;
    return {degrees(radians_per_day) * arcseconds_per_degree / minutes_per_day,
            position_angle_degrees(std::atan2(ve, vn))};
}

char sun_side(const Observer& observer, const Topocentric& place) {
    // The body's ecliptic longitude exceeds the Sun's by 0 to 180 degrees when the Sun, the
    // body and the pole of the ecliptic turn the positive way.
    double pole[3] = {observer.ecliptic_pole[0], observer.ecliptic_pole[1],
                      observer.ecliptic_pole[2]};
    Vec sun = vec(minus(Cartesian{0, 0, 0}, observer.position));
    Vec body = vec(place.astrometric_vector);
    double turn[3];
    eraPxp(sun.v, body.v, turn);
    return eraPdp(turn, pole) > 0 ? 'E' : 'W';
}

MoonView moon(const Observer& observer) {
    double pv[2][3];
    eraMoon98(mjd_zero, observer.tt_jd - mjd_zero, pv);
    return moon(observer, {{pv[0][0], pv[0][1], pv[0][2]}, {pv[1][0], pv[1][1], pv[1][2]}});
}

MoonView moon(const Observer& observer, const precise::State& moon_geocentric) {
    const Cartesian& geocentric = moon_geocentric.position;
    const Cartesian& velocity = moon_geocentric.velocity;
    // One pass of light-time (1.3 s) is exact to micro-arcseconds at the Moon's speed.
    const double tau = length(minus(geocentric, observer.geocentric)) / light_au_per_day;
    const Cartesian then{geocentric.x - velocity.x * tau, geocentric.y - velocity.y * tau,
                         geocentric.z - velocity.z * tau};
    MoonView m{};
    m.vector = minus(then, observer.geocentric);
    // The phase angle at the Moon, between the Earth's centre and the Sun.
    const Cartesian earth_position = minus(observer.position, observer.geocentric);
    const Cartesian to_earth = minus(Cartesian{0, 0, 0}, then);
    const Cartesian to_sun = minus(minus(Cartesian{0, 0, 0}, earth_position), then);
    const double cos_phase =
        (to_earth.x * to_sun.x + to_earth.y * to_sun.y + to_earth.z * to_sun.z) /
        (length(to_earth) * length(to_sun));
    m.illuminated_fraction = (1.0 + detail::clamped_cosine(cos_phase)) / 2.0;
    return m;
}

double separation(const Cartesian& a, const Cartesian& b) {
    Vec va = vec(a), vb = vec(b);
    return degrees(eraSepp(va.v, vb.v));
}

double culmination_altitude(double latitude_deg, double declination_deg) {
    return 90.0 - std::fabs(latitude_deg - declination_deg);
}

}  // namespace astro
