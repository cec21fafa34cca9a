// astro/astro.hpp - the astronomical routines of orbeph and orbtab.
//
// Units, the same everywhere in this library:
//   angles ........ degrees (right ascension in hours, 15 degrees to the hour)
//   distances ..... astronomical units (AU)
//   time .......... Julian days (JD), a real count of days beginning at noon, so that
//                   0 h universal time has the fraction .5; the programs pass universal time
//                   and no Delta T is applied anywhere
//   polynomials ... Julian centuries from JD 2415020.0 (1900 January 0.5)
//
// The routines are the classical low-precision formulae for calculators. They keep no state,
// do no input or output and validate nothing: refusing impossible elements is the job of the
// dialogue that collects them. Angles are never reduced to one turn; the library relies on
// the C library's sine, cosine and arctangent staying exact for arguments of many thousand
// radians.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

namespace astro {

// The body, as typed and as derived.
struct OrbitElements {
    char kind;                  // 'A' or 'a' asteroid, 'C' or 'c' comet
    double perihelion_jd;       // JD: time of perihelion passage (typed for a comet, derived for an asteroid)
    double period_years;        // years of 365.25 days (typed for a comet, derived for an asteroid)
    double semi_major_axis;     // AU
    double eccentricity;        // dimensionless, elliptic orbits 0 <= e < 1
    double arg_perihelion;      // degrees: argument of perihelion
    double ascending_node;      // degrees: longitude of the ascending node
    double inclination;         // degrees: inclination to the ecliptic
    double mean_daily_motion;   // degrees per day (typed for an asteroid, set for a comet)
};

// The Sun's geocentric equatorial rectangular coordinates, equator and equinox of date:
// the vector from the centre of the Earth to the Sun.
struct SunVector {
    double x;  // AU, towards the equinox
    double y;  // AU, towards right ascension 6 h on the equator
    double z;  // AU, towards the north celestial pole
};

// The body's geocentric place.
struct Ephemeris {
    double right_ascension;  // hours, 0 to 24
    double declination;      // degrees, -90 to +90
    double sun_distance;     // AU, Sun to body
    double earth_distance;   // AU, Earth to body
};

// Julian day of a calendar date; day carries the fraction of the day since 0 h.
// Julian calendar below JD 2299161.0 of the uncorrected count, Gregorian from it on.
// Integer parts truncate toward zero, also for negative years (the calculator formula, which
// differs by a day from the standard count for most years before AD 1). No range checks:
// month 13, day 0 or day 31 of February go into the arithmetic as they are.
double julian_day(double day, std::int16_t month, std::int16_t year);

// Julian day of a date and a time of day: julian_day plus
// (hour + minute/60 + seconds/3600 - offset_hours_1 - offset_hours_2) / 24, summed in that
// order. The fraction is not held to one day: hour 25 is hour 1 of the next day.
double julian_day_ut(std::int16_t hour, std::int16_t minute, std::int16_t offset_hours_1,
                     std::int16_t offset_hours_2, double day, std::int16_t month,
                     std::int16_t year, double seconds);

// The Sun's geocentric equatorial rectangular coordinates (AU) for Julian day jd: mean
// elements, equation of the centre, aberration and nutation in longitude, five periodic
// terms in longitude and in the radius vector, obliquity of date; ecliptic latitude zero.
// No angle is reduced to one turn.
SunVector sun_coordinates(double jd);
// The same for n Julian days: out[k] = sun_coordinates(jd[k]) bit for bit, the chain of
// steps from the longitude to the right ascension run for several days side by side.
void sun_coordinates_many(const double* jd, SunVector* out, std::size_t n);

// Eccentric anomaly E (radians) of Kepler's equation E - e sin E = M, for the mean anomaly
// M in degrees and the eccentricity e. Plain successive substitution E <- M + e sin E from
// E = M, stopped when an update changes E by 1e-7 rad or less, or after 98 updates; the last
// iterate is returned either way, with no flag. Neither M nor E is reduced to one turn.
double solve_kepler(double mean_anomaly_deg, double eccentricity);

// Geocentric place of the body at Julian day jd, from its elements and the Sun's vector for
// the same jd: two-body elliptic motion, rotated by the obliquity of date, no precession,
// light-time, aberration or nutation applied to the body. WRITES elements.mean_daily_motion
// for a comet (360 / (period * 365.25)). Calls solve_kepler once. A zero geocentric vector
// gives right ascension 0 and declination 0. Any kind other than C or c is taken as an
// asteroid (its typed mean daily motion is used).
Ephemeris body_ephemeris(OrbitElements& elements, double jd, const SunVector& sun);

// An asteroid's time of perihelion passage near computing_jd, from its epoch (JD), its mean
// anomaly at the epoch (degrees), its mean daily motion (degrees per day) and its semi-major
// axis (AU). WRITES elements.period_years = a^1.5 and elements.perihelion_jd, moved by whole
// periods of a^1.5 * 365.25 days to within about one period of computing_jd. Always starts
// again from the epoch. Always ends: period by period up to a million steps, beyond that
// first by many periods at once, and no further once a period no longer changes the time.
void asteroid_perihelion(double epoch_jd, double epoch_mean_anomaly, double mean_daily_motion,
                         double semi_major_axis, double computing_jd, OrbitElements& elements);

// ---------------------------------------------------------------------------------------
// The body model: what every way in (the dialogue, an element file) produces, and the one
// place computed from it. Nothing here is written into; each call derives what it needs.

// The orbit's shape and orientation, common to comets and asteroids.
struct Orbit {
    double semi_major_axis;  // AU
    double eccentricity;     // dimensionless, elliptic orbits 0 <= e < 1
    double arg_perihelion;   // degrees: argument of perihelion
    double ascending_node;   // degrees: longitude of the ascending node
    double inclination;      // degrees: inclination to the ecliptic
};

// A periodic comet moves from its perihelion passage with the mean motion of its period.
struct CometMotion {
    double perihelion_jd;  // JD of the perihelion passage
    double period_years;   // years of 365.25 days
};

// An asteroid moves from its mean anomaly at an epoch with its mean daily motion.
struct AsteroidMotion {
    double epoch_jd;            // JD of the epoch of the elements
    double epoch_mean_anomaly;  // degrees, at the epoch
    double mean_daily_motion;   // degrees per day
};

struct Body {
    Orbit orbit;
    std::variant<CometMotion, AsteroidMotion> motion;
};

// The kind letter of a comet; every other letter is taken as an asteroid.
inline bool is_comet(char kind) { return kind == 'C' || kind == 'c'; }
inline bool is_comet(const Body& body) {
    return std::holds_alternative<CometMotion>(body.motion);
}

// The elements the routines above take for this body at Julian day jd: for an asteroid
// with its perihelion passage and period derived afresh for jd (asteroid_perihelion), for a
// comet with its mean daily motion from the period.
OrbitElements elements_at(const Body& body, double jd);

// Geocentric place of the body at Julian day jd, with the Sun's vector for the same jd
// (sun_coordinates), or computing it: elements_at, then body_ephemeris. The elements are
// used as they are, in whatever equinox they are given.
Ephemeris place(const Body& body, double jd, const SunVector& sun);
Ephemeris place(const Body& body, double jd);

// ---------------------------------------------------------------------------------------
// The equinox. Published elements are referred to the ecliptic and equinox of J2000.0; the
// method's places are referred to the mean equator and equinox of the date (its Sun is of
// date and it turns the ecliptic into the equator by the obliquity of date). The elements
// are therefore reduced to the ecliptic of the date before the method takes them. The
// rotations are the IAU 2006 precession (with the frame bias) of ERFA; their time argument
// is the Julian day as given, the few tens of seconds of Delta T being far below what
// precession notices.

// A rotation of Cartesian vectors, row by row: v' = m v.
struct Rotation {
    double m[3][3];
};

// The rotation that takes ecliptic vectors referred to the mean ecliptic and equinox of
// from_jd to those of to_jd: Ecm(to) Ecm(from)^T, Ecm being ERFA's eraEcm06.
Rotation ecliptic_precession(double from_jd, double to_jd);

// The J2000.0 epoch (JD 2451545.0 TT), the reference of the published elements.
inline constexpr double j2000_jd = 2451545.0;

// The orbit's orientation turned by an ecliptic rotation: the orbit's pole and its unit
// vector to perihelion are rotated, and i, the node and the argument of perihelion read off
// again (i in 0..180, node and argument in 0..360 degrees). Shape unchanged. No special case
// for a nearly equatorial orbit: the node and argument of perihelion may then move much
// while their sum, the longitude of perihelion, keeps its meaning.
Orbit rotate_orbit(const Orbit& orbit, const Rotation& ecliptic);

// The body with J2000.0 elements reduced to the ecliptic and equinox of jd.
Body body_of_date(const Body& j2000, double jd);

// The rotation that takes equatorial vectors of the mean equator and equinox of jd back to
// the J2000.0 (ICRS) frame: the transpose of ERFA's eraPmat06 (bias and precession).
Rotation equator_to_j2000(double jd);

// The place with its direction turned by an equatorial rotation (right ascension in 0..24
// hours); the distances are unchanged.
Ephemeris rotate_place(const Ephemeris& place, const Rotation& equatorial);

// ---------------------------------------------------------------------------------------
// What an observer reads besides the place: the angles of the Sun-Earth-body triangle and
// the magnitude, from the distances the place already has.

struct Aspect {
    double elongation;   // degrees, the angle Sun-Earth-body, 0 to 180
    double phase_angle;  // degrees, the angle Sun-body-Earth, 0 to 180
};

// The angles from the body's distances (place) and the Earth-Sun distance (AU), by the
// cosine rule with each cosine held to -1..1.
Aspect aspect(const Ephemeris& place, double earth_sun_distance);

// The Earth-Sun distance (AU) of the Sun's vector.
double sun_distance(const SunVector& sun);

// Visual magnitude of a minor planet in the IAU H, G system: absolute magnitude h, slope
// parameter g, distances from the Sun r and the Earth delta (AU), phase angle in degrees.
double minor_planet_magnitude(double h, double g, double r, double delta, double phase_deg);

// Total magnitude of a comet, m1 = h + 5 log10 delta + 2.5 k log10 r, with the slope k of
// the element files (other sources print K1 = 2.5 k).
double comet_magnitude(double h, double k, double r, double delta);

// ---------------------------------------------------------------------------------------
// The calendar date of a day, the inverse of julian_day for years from AD 1 on.

struct CalendarDate {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to 31
};

// The date of the day whose noon is Julian day `day_number`: Julian calendar before
// JD 2299161 (1582 October 15), Gregorian from it on (Meeus, Astronomical Algorithms,
// chapter 7). For the date of an instant, take day_number = floor(jd + 0.5).
CalendarDate calendar_date(long long day_number);

// ---------------------------------------------------------------------------------------
// Places in blocks, many bodies or many dates at once, each the one place() gives bit for
// bit, are the programs' engine: astro/engine.hpp, not installed.

}  // namespace astro
