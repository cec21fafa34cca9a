// astro/precise.hpp - the precise model: published elements moved on their conic, the real
// Earth, light-time, and the astrometric and apparent places an observer points at.
//
// Units, the same everywhere in this header:
//   angles ........ degrees (right ascension in hours, 15 degrees to the hour)
//   distances ..... astronomical units (AU); velocities AU per day
//   time .......... Julian days (JD). The caller's instants are UTC; the elements' instants
//                   (epoch, perihelion passage) are TT, as the Minor Planet Center gives them.
//                   TT = UTC + (TAI - UTC) + 32.184 s (see tt_minus_utc); UT1 is taken as UTC.
//                   The Earth's ephemeris takes TT for TDB (they differ by under 2 ms).
//   vectors ....... Cartesian, axes of the ICRF (the J2000 mean equator and equinox to within
//                   the frame bias of 0.02") unless a field says otherwise
//
// The model is two-body motion about the Sun (k = 0.01720209895, the Gaussian constant): no
// planetary perturbations, so its error grows with the elements' age. The elements are
// referred to the ecliptic and equinox of J2000 and turned to the equator by the obliquity
// 84381.448". The Earth, the precession and the nutation come from ERFA. The apparent place
// has the annual aberration but not the light's deflection by the Sun (for light from beyond
// the Sun 0.01" at 45 degrees from it, 0.05" at 10 degrees, 1.75" at its limb; less for a
// body nearer than the Sun).
//
// Nothing here keeps state or validates its input: the caller passes elements a conic can
// carry (q > 0, e >= 0, a minor planet's 0 <= e < 1, a > 0, n > 0).
#pragma once

#include <cstddef>
#include <span>

namespace astro::precise {

// The Gaussian gravitational constant: sqrt(GM of the Sun) in AU^1.5 per day.
inline constexpr double gaussian_k = 0.01720209895;
// The obliquity of the ecliptic of J2000 (IAU 2006), arcseconds.
inline constexpr double j2000_obliquity_arcsec = 84381.448;

struct Vector {
    double x, y, z;  // AU, or AU per day for a velocity
};

struct State {
    Vector position;  // AU
    Vector velocity;  // AU per day
};

// A rotation of Cartesian vectors, row by row: v' = m v.
struct Matrix {
    double m[3][3];
};

// ---------------------------------------------------------------------------------------
// The elements, as the element files give them: ecliptic and equinox J2000, times TT.

// A minor planet: mean anomaly at an epoch and the file's mean daily motion.
struct MinorPlanetElements {
    double epoch_tt;           // JD (TT) of the epoch
    double mean_anomaly;       // degrees, at the epoch
    double mean_daily_motion;  // degrees per day
    double semi_major_axis;    // AU
    double eccentricity;       // dimensionless, 0 <= e < 1
    double arg_perihelion;     // degrees: argument of perihelion
    double ascending_node;     // degrees: longitude of the ascending node
    double inclination;        // degrees: inclination to the ecliptic
};

// A comet: perihelion passage and distance, any eccentricity (ellipse, parabola, hyperbola).
struct CometElements {
    double perihelion_tt;        // JD (TT) of the perihelion passage
    double perihelion_distance;  // AU, q > 0
    double eccentricity;         // dimensionless, e >= 0
    double arg_perihelion;       // degrees: argument of perihelion
    double ascending_node;       // degrees: longitude of the ascending node
    double inclination;          // degrees: inclination to the ecliptic
};

// The orbit made ready for positions: its orientation as unit vectors of the ICRF and the
// motion on the conic. Built by conic_of; the fields are its business.
struct Conic {
    bool comet;         // true: universal variables from perihelion; false: Kepler's equation
    Vector p;           // unit vector towards perihelion (ICRF axes)
    Vector q;           // unit vector towards true anomaly +90 degrees (ICRF axes)
    double time_tt;     // JD (TT): the minor planet's epoch, the comet's perihelion passage
    double eccentricity;
    // a minor planet:
    double mean_anomaly;     // radians at the epoch
    double mean_motion;      // radians per day
    double semi_major_axis;  // AU
    double semi_minor_axis;  // AU, a sqrt(1 - e^2)
    // a comet:
    double perihelion_distance;  // AU
    double alpha;                // 1/a in 1/AU, (1 - e) / q: > 0 ellipse, 0 parabola, < 0 hyperbola
    double perihelion_speed;     // AU per day, sqrt(k^2 (1 + e) / q)
    double period;               // days for an ellipse (2 pi a^1.5 / k), 0 otherwise
};

Conic conic_of(const MinorPlanetElements& elements);
Conic conic_of(const CometElements& elements);

// The heliocentric position and velocity (ICRF axes) at the instant tt (JD, TT). A minor
// planet: M = M0 + n (t - t0) with the file's n, Kepler's equation by Newton's method to full
// precision (kepler_anomaly). A comet: the universal variable from perihelion, one solver for
// every e (universal_anomaly).
State heliocentric(const Conic& conic, double tt);

// A position on the conic with what the solver found, so that a position near it in time
// (the body's light-time place) starts from it.
struct OnConic {
    State state;      // heliocentric position (AU) and velocity (AU/day), ICRF axes
    double tt;        // JD (TT)
    double argument;  // what the solver took: mean anomaly (radians, within a turn of -pi..pi)
                      // or days from perihelion (within half a period of an ellipse)
    double anomaly;   // eccentric anomaly (radians) or universal anomaly (AU^0.5)
    double rate;      // the anomaly's rate at tt, per day
};
// heliocentric, with the solver's own start; and the same started from a position near in
// time (the anomaly carried there at its rate), which takes a step or two instead of several.
OnConic on_conic(const Conic& conic, double tt);
OnConic on_conic(const Conic& conic, double tt, const OnConic& near);

// The eccentric anomaly E (radians, in -pi..pi) of Kepler's equation E - e sin E = M for a
// mean anomaly M (radians, any size: reduced to -pi..pi first) and 0 <= e < 1. Newton's
// method from Danby's start, the equation evaluated from e = 1/2 on in a form that keeps its
// precision near e = 1 and E = 0; stops when what the method leaves after a step is below
// E's last bits, or after kepler_iteration_cap steps.
inline constexpr int kepler_iteration_cap = 64;
double kepler_anomaly(double mean_anomaly, double eccentricity);

// The universal anomaly chi (AU^0.5) of the time t - T (days) from perihelion q (AU) with
// alpha = (1 - e) / q (1/AU): the root of sqrt(mu) (t - T) = q chi + e chi^3 S(alpha chi^2),
// S a Stumpff function, by the method of Laguerre and Conway (always converging); stops like
// kepler_anomaly, or after universal_iteration_cap steps. The caller reduces an ellipse's
// time to within half a period (heliocentric does).
inline constexpr int universal_iteration_cap = 64;
double universal_anomaly(double days_from_perihelion, double perihelion_distance,
                         double eccentricity, double alpha);

// The Stumpff functions C(z) = (1 - cos sqrt z) / z and S(z) = (sqrt z - sin sqrt z) / z^1.5,
// continued through z = 0 (C = 1/2, S = 1/6) and to z < 0 by the hyperbolic functions.
struct Stumpff {
    double c, s;
};
Stumpff stumpff(double z);

// ---------------------------------------------------------------------------------------
// Time.

// TT - UTC in seconds at the UTC instant utc (JD). From 1960 to the end of 2049: TAI - UTC
// from ERFA's table of leap seconds (eraDat) + 32.184 s, its last offset kept past its last
// leap second, as UTC keeps it until another is announced. Before 1960 and from 2050 on the
// delta T of Espenak and Meeus's polynomials ("Five Millennium Canon of Solar Eclipses",
// NASA/TP-2006-214141, 2006), UT1 taken for UTC (a step of some 24 s at 2050: no rule
// foretells UTC's leap seconds).
double tt_minus_utc(double utc);
// utc + tt_minus_utc(utc) / 86400.
double tt_of_utc(double utc);
// Does the UTC day (Gregorian year, month 1-12, day) end with a leap second, 23:59:60, by
// ERFA's table (eraDat: TAI - UTC one second more the next day)? False outside the table's
// years (before 1972, and after its last entry no leap second is known).
bool ends_with_leap_second(int year, int month, int day);

// ---------------------------------------------------------------------------------------
// The instant: what every body's place at one time shares.

enum class Frame {
    astrometric_j2000,  // ICRF: the body's light-time position less the Earth's, no aberration
    astrometric_date,   // the same referred to the mean equator and equinox of date (eraPmat06)
    apparent,           // aberration (eraAb), then the true equator and equinox of date (the
                        // IAU 2006 precession, the IAU 2000B nutation: within 2.4 mas of
                        // eraPnm06a over 1995-2050)
};

enum class LightTime {
    included,  // the body where it was when the light left it
    omitted,   // the body where it is at the instant (geometric)
};

// Computed once for a catalogue at one date, or along a table (instants_along). The places are
// geocentric: a site's place would take the observer's position and velocity here instead.
struct Instant {
    double utc;                         // JD (UTC), as given
    double tt;                          // JD (TT)
    Frame frame;                        // the frame the rotation below gives
    State earth;                        // the Earth's heliocentric position (AU) and velocity (AU/day)
    Vector earth_barycentric_velocity;  // AU per day: the aberration's, and with earth.velocity
                                        // the Sun's barycentric motion in the light-time
    Matrix rotation;                    // ICRF to the frame: identity, eraPmat06 or the true
                                        // equator of date's
    State moon;                         // the Moon's geocentric position (AU) and velocity
                                        // (AU/day), eraMoon98's, ICRF axes
};

// The instant at utc (JD) for places in a frame, from ERFA exactly: eraEpv00 at TT, the
// Moon (eraMoon98) and the frame's rotation (eraPmat06, the true equator's; none for J2000).
Instant instant_at(double utc, Frame frame);

// The instants of a table: lines at first_utc + i step_days (UTC) for i = 0 .. lines - 1.
// When the step is table_node_days(frame) or longer every line is exact (instant_at).
// Otherwise ERFA is called at nodes on grids of TT from the first line, and every line takes
// the polynomial of Lagrange through the twelve nodes about it on each grid: the Earth-Moon
// barycentre (eraEpv00 and eraMoon98) and the mean equator's rotation (eraPmat06) every
// 8 days, the Moon (eraMoon98) every 2 days, and for a step under apparent_node_days the true
// equator's rotation every apparent_node_days (for longer steps it is exact at every line,
// cheaper than its nodes). Measured over decades the Earth stays within 0.4 km and the
// rotation within 0.05 mas of the exact values. The nodes are in TT, so a leap second inside
// the table is taken as it comes.
inline constexpr double apparent_node_days = 1.5;  // the nutation's short terms
// The longest step that still interpolates the Earth: 8 days, for every frame.
double table_node_days(Frame frame);
struct Table {
    double first_utc;  // JD (UTC) of line 0
    double step_days;  // days between lines, > 0
    std::size_t lines;
    Frame frame;
};
// The instants of lines first_line .. first_line + out.size() - 1 (which may run past the
// table's last line: the nodes go on). Each call computes the nodes it needs, eleven more
// than its lines span, so blocks of a table can be computed apart, on any thread, in any
// order, and memory stays that of the block; a block of a thousand lines or more keeps the
// extra nodes' share small.
void instants_along(const Table& table, std::size_t first_line, std::span<Instant> out);

// ---------------------------------------------------------------------------------------
// The place.

struct Place {
    double right_ascension;   // hours, 0 to 24, in the instant's frame
    double declination;       // degrees, -90 to +90
    double earth_distance;    // AU: Earth (at t) to body (at t - light time)
    double sun_distance;      // AU: Sun to body, at t - light time
    double earth_sun_distance;  // AU: Earth to Sun at t
    double elongation;        // degrees, the angle Sun-Earth-body, 0 to 180
    double phase_angle;       // degrees, the angle Sun-body-Earth, 0 to 180
    double light_time;        // days (0 with LightTime::omitted)
    Vector geocentric;        // AU, ICRF: body (t - light time) - Earth (t), barycentric
                              // positions, before aberration
    State body;               // the body's heliocentric state at t - light time (ICRF)
};

// Light-time: tau = |body(t - tau) - Earth(t)| / c, the positions barycentric (the
// heliocentric body plus the Sun where it was tau earlier), by Newton's method from tau = 0
// (the body's velocity gives the derivative), or light_time_iteration_cap steps. The first
// step leaves about 1e-9 day; a step under light_time_linear_step, the last, moves the body
// along its velocity instead of along its conic, so that two positions of the body on its
// conic serve.
inline constexpr double light_time_linear_step = 1e-7;  // days (8.6 ms)
inline constexpr int light_time_iteration_cap = 10;

// The place of the body at the instant. The magnitude is the caller's, from the distances and
// the phase angle: astro::minor_planet_magnitude(h, g, sun_distance, earth_distance,
// phase_angle) or astro::comet_magnitude(h, k, sun_distance, earth_distance).
Place place(const Conic& body, const Instant& at, LightTime light = LightTime::included);

// Many bodies at one instant (a catalogue): out[k] = place(bodies[k], at, light).
void places(std::span<const Conic> bodies, const Instant& at, std::span<Place> out,
            LightTime light = LightTime::included);
// One body at many instants (a table): out[k] = place(body, at[k], light).
void places(const Conic& body, std::span<const Instant> at, std::span<Place> out,
            LightTime light = LightTime::included);

}  // namespace astro::precise
