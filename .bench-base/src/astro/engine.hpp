// astro/engine.hpp - the block engine of the programs: places of one body at many dates and
// of many bodies at one date, from what each computes once. Not installed: its types are
// the engine's internals and change with it; astro/astro.hpp is the library's public face.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "astro/astro.hpp"

namespace astro {

// Places in blocks. A table wants one body at many dates, a catalogue many bodies at one
// date. What does not change along such a block is computed once (the sines and cosines of
// the orbit's angles, the products built from them, the Sun and the obliquity of a date),
// and Kepler's equation is solved for several places side by side, each with exactly its
// own iteration. Every place is the one place(body, jd) gives, bit for bit: the same
// operations in the same order, only fewer of them repeated.

// What the place of every body at one Julian day shares.
struct Instant {
    double jd;             // JD (UT)
    SunVector sun;         // sun_coordinates(jd), AU
    double cos_obliquity;  // of the mean obliquity of date that body_ephemeris takes
    double sin_obliquity;
};

// The Sun and the body routine's obliquity for Julian day jd.
Instant instant_at(double jd);
// The same for n Julian days: out[k] = instant_at(jd[k]) bit for bit, several at a time.
void instants_at(const double* jd, Instant* out, std::size_t n);

// The orbit's orientation as body_ephemeris uses it: the sines and cosines of its angles
// and what of the unit vectors p (to perihelion) and q (to true anomaly 90 degrees) does not
// depend on the obliquity. All dimensionless.
struct Orientation {
    double cos_node, sin_node;  // longitude of the ascending node
    double cos_incl, sin_incl;  // inclination
    double cos_peri, sin_peri;  // argument of perihelion
    double cos_incl_cos_node;   // their product, in the y and z factors alike
    double px, qx;              // x components of p and q (towards the equinox)
};

// The orientation of angles in degrees: argument of perihelion, node and inclination.
Orientation orientation_of(double arg_perihelion, double ascending_node, double inclination);

// The place from the eccentric anomaly (radians): the heliocentric vector along p and q
// turned by the obliquity, the geocentric one by adding the Sun's, and the right ascension
// and declination by the quadrant rule. a in AU; axis_ratio is sqrt(1 - e^2). The second
// half of body_ephemeris, which calls it.
Ephemeris place_from_anomaly(const Orientation& orientation, double semi_major_axis,
                             double eccentricity, double axis_ratio, double ecc_anomaly,
                             const Instant& instant);

// Kepler's equation for many places at once: anomaly[k] = solve_kepler(mean_anomaly_deg[k],
// eccentricity[k]) bit for bit. The iterations of several places run side by side, so that
// the sines of one place are computed while another's are still in flight; each place
// keeps its own count and its own stop. Writes anomaly (radians), n values.
void solve_kepler_many(const double* mean_anomaly_deg, const double* eccentricity,
                       double* anomaly, std::size_t n);

// An asteroid's perihelion stepping, kept for a run of dates. asteroid_perihelion starts
// every call from the same passage (epoch - M / n) and steps it by whole periods, so the
// stepped values are the same sequence for every date; only where a date stops in it
// differs. This keeps every stride-th value of that sequence in each direction, as far as
// the dates first_jd..last_jd need (at most the million steps asteroid_perihelion takes one
// by one), and finds a date's stop by bisection and at most stride steps.
struct PerihelionSteps {
    static constexpr long long stride = 32;

    // One direction of the stepping from the start: every stride-th value, the start first.
    struct Sequence {
        std::vector<double> every_stride;  // JD
        long long steps = 0;               // how many steps the sequence covers
        long long still = -1;              // the first step that left T unchanged, or -1
    };

    double start_jd = 0;          // JD, epoch - M / n: the passage before any step
    double period_years = 0;      // a^1.5
    double period_days = 0;       // a^1.5 * 365.25
    double half_period_days = 0;  // a^1.5 * 365.25 / 2
    Sequence back;                // periods subtracted
    Sequence forward;             // periods added
};

// The stepping of an asteroid for computing dates from first_jd to last_jd (either order).
PerihelionSteps perihelion_steps(const AsteroidMotion& motion, double semi_major_axis,
                                 double first_jd, double last_jd);

// The perihelion passage asteroid_perihelion gives for computing_jd, bit for bit, for any
// computing_jd (one outside the prepared run takes the plain stepping).
double perihelion_jd(const PerihelionSteps& steps, double computing_jd);

// A body made ready for places in blocks. Holds no reference to the Body it came from.
struct PreparedBody {
    bool comet = false;
    double perihelion_jd = 0;      // JD, a comet's
    AsteroidMotion asteroid{};     // an asteroid's epoch, mean anomaly and motion
    double mean_daily_motion = 0;  // degrees per day (a comet's from its period)
    double semi_major_axis = 0;    // AU
    double eccentricity = 0;
    double axis_ratio = 0;         // sqrt(1 - e^2)
    Orientation orientation{};
    // An asteroid's stepping kept for a run of dates, shared by the copies; none: each date
    // steps afresh.
    std::shared_ptr<const PerihelionSteps> steps;
};

// The body for places at any dates, each asteroid date stepping afresh (a catalogue: one
// date per body).
PreparedBody prepare(const Body& body);
// The body for places at the dates first_jd..last_jd (a table), an asteroid with its
// stepping kept (perihelion_steps).
PreparedBody prepare(const Body& body, double first_jd, double last_jd);

// The mean anomaly (degrees) of the prepared body at Julian day jd, as place() forms it.
double mean_anomaly_at(const PreparedBody& body, double jd);

// One body at many instants (from instant_at): out[k] = place(body, at[k].jd) bit for bit.
// out.size() must equal at.size().
void places(const PreparedBody& body, std::span<const Instant> at, std::span<Ephemeris> out);

// Many bodies at one instant: out[k] = place(bodies[k], at.jd) bit for bit.
void places(std::span<const PreparedBody> bodies, const Instant& at, std::span<Ephemeris> out);

// Pairs: out[k] = place(bodies[k], at[k].jd) bit for bit. All three of one size.
void places(std::span<const PreparedBody> bodies, std::span<const Instant> at,
            std::span<Ephemeris> out);

}  // namespace astro
