// astro/perturbed.hpp - the perturbed model: the published osculating elements moved by the
// pull of the Sun and the eight planets, integrated numerically from their epoch.
//
// Units as in astro/precise.hpp: AU, AU per day, Julian days of TT, vectors on the axes of
// the ICRF (the J2000 equator), heliocentric.
//
// What is modelled: the Sun (GM = k^2, k Gauss's constant, as the elements' own mean motions
// take it) with its relativistic term (the Schwarzschild field to first order, PPN beta =
// gamma = 1); Mercury to Neptune as points with the masses of JPL's DE440 (a planet with its
// moons; the Earth and the Moon as their barycentre, except within earth_moon_split_au of it,
// where they pull apart). The planets come from JPL's ephemeris (DE405: astro/jpl.hpp) where
// the integrator is given one (use_planets) and it covers the date, else from ERFA:
// eraPlan94 (Mercury to Neptune, the Earth-Moon barycentre), near the Earth eraEpv00 (the
// Earth) and eraMoon98 (the Moon), taken at nodes of TT and interpolated between them
// (astro/perturbed_engine.hpp).
// What is not: the minor planets' own masses (Ceres's pull on others), the planets' shapes,
// and every non-gravitational force (a comet's outgassing, radiation pressure): the one-line
// element formats carry no non-gravitational parameters.
//
// The integration: Cowell's method (the heliocentric equations of motion, the planets' direct
// and indirect terms) by the Runge-Kutta method of Dormand and Prince of order 8 with its
// embedded estimates of orders 5 and 3 (Hairer, Norsett and Wanner, "Solving Ordinary
// Differential Equations I", 2nd ed., section II.10, DOP853). Every step keeps that estimate of
// the step's error, scaled by step_tolerance times the size of the position and of the velocity,
// within 1 (the estimate is the 5th-order error, so the 8th-order solution is well within it).
// Between the ends of a step the state is the quintic of Hermite through both ends' positions,
// velocities and accelerations; a track's step is never longer than max_step_arc radians of
// the body's motion about the Sun (|v| h / r), which keeps that quintic within about 1e-10 of
// the distance from the Sun (a catalogue takes it only at the light-time's instant, within a
// day of the step's end, where it is closer still).
//
// Nothing here validates its input or keeps state between calls but an Integrator's caches.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "astro/precise.hpp"

namespace astro::jpl {
class Ephemeris;  // astro/jpl.hpp
}

namespace astro::perturbed {

using precise::Conic;
using precise::State;
using precise::Vector;

// The Sun's mass over each planet's (its system's: with its moons), from the GM values of
// JPL's DE440 (Park et al. 2021), Mercury to Neptune, the Earth-Moon barycentre third.
inline constexpr double sun_over_planet[8] = {
    6023657.9450387, 408523.71865627, 328900.55980882, 3098703.5467196,
    1047.3486312440, 3497.9018007932, 22902.950783477, 19412.259775877};
// The Earth's mass over the Moon's (DE440).
inline constexpr double earth_over_moon = 81.300568229;
// Within this distance of the Earth-Moon barycentre the Earth and the Moon pull apart.
inline constexpr double earth_moon_split_au = 0.1;
// The speed of light, AU per day (IAU 2012: 299792458 m/s, au = 149597870700 m).
inline constexpr double light_au_per_day = 173.14463267424034;
// The planets' theory (eraPlan94) holds within 1000 Julian years of J2000 (the years 1000
// to 3000); a date beyond is not integrated.
inline constexpr double j2000_tt = 2451545.0;
inline constexpr double theory_half_span_days = 365250.0;
inline bool within_theory(double tt) {
    return tt >= j2000_tt - theory_half_span_days && tt <= j2000_tt + theory_half_span_days;
}

// The Sun's radius, AU (IAU 2015 nominal, 695700 km): a body whose perihelion lies within it
// falls into the Sun, and is not integrated.
inline constexpr double sun_radius_au = 0.0046504673;

// The step control (see above).
inline constexpr double step_tolerance = 1e-9;
inline constexpr double max_step_arc = 0.05;  // radians of the motion about the Sun

// A body's osculating heliocentric state at the instant its elements hold for.
struct Start {
    double tt;    // JD (TT)
    State state;  // AU, AU per day, ICRF axes
};
// The state on the elements' conic at epoch_tt: a minor planet's epoch, a comet's epoch of
// osculation (its perihelion passage when its line gives none).
Start start_of(const Conic& conic, double epoch_tt);

// The conic osculating at a heliocentric state (mu = k^2) at tt, in the form of the precise
// model: with `comet`, by perihelion distance and time (any eccentricity); otherwise by
// mean anomaly at tt (an ellipse: the state must be bound). Its heliocentric(conic, tt)
// gives the state back to within rounding; near tt it moves as the two-body problem does.
Conic osculating(const State& state, double tt, bool comet);

// A step of the integration: its ends and the accelerations there, and the state between
// them by the quintic of Hermite (state_on).
struct Arc {
    double t0, t1;  // JD (TT); equal for a body at its epoch
    State s0, s1;
    Vector a0, a1;  // AU per day^2
};
// The state at tt on the arc (tt within it, or a little beyond its ends: the quintic goes
// on; an arc of no length gives its state).
State state_on(const Arc& arc, double tt);

// One body's motion over a span, integrated once under its own step control: the state at
// any instant of the span (a table's lines, and the instants the light left the body).
class Track {
public:
    // The state at tt (within the span it was made for; the nearest step serves a little
    // beyond it).
    State state_at(double tt) const;
    // Did the integration cover the span? False when it left the planets' theory or could
    // not make a step (a body falling into the Sun).
    bool complete() const { return complete_; }
    std::size_t steps() const { return arcs_.empty() ? 0 : arcs_.size(); }

private:
    friend class Integrator;
    std::vector<Arc> arcs_;  // in order of time, each ending where the next begins
    bool complete_ = false;
};

struct Engine;  // the integrator's caches (astro/perturbed_engine.hpp)

// A thread's integrator: the planets' nodes and the shared grids of steps it has made, kept
// from call to call. Not to be shared between threads (each thread its own).
class Integrator {
public:
    Integrator();
    ~Integrator();
    Integrator(Integrator&&) noexcept;
    Integrator& operator=(Integrator&&) noexcept;

    // Many bodies to one instant tt: out[k] is the last step of bodies[k] to tt (its s1 the
    // state at tt). Bodies that share a start time are stepped together on one grid of steps
    // that depends only on that time and tt (so a body's result never depends on the others),
    // from the coarsest grid to finer ones; a body whose error estimate or an approach to the
    // Earth rules out every shared grid is integrated on its own step control. Returns the
    // number of bodies that could not be integrated (their arcs hold t0 = t1 = NaN).
    std::size_t arcs_to(std::span<const Start> bodies, double tt, std::span<Arc> out);
    // One body from its start over the span first_tt .. last_tt (either order, either side of
    // the start, or both), on its own step control.
    Track track(const Start& start, double first_tt, double last_tt);

    // The planets' accelerations of a body at a heliocentric position and velocity at tt,
    // the Sun's included: what the integration takes (for tests).
    Vector acceleration(const State& state, double tt);

    // How many force evaluations the integrator has made, for benchmarks.
    std::size_t evaluations() const;

    // The planets (the Earth and the Moon too) from JPL's ephemeris where it covers the
    // instant, from ERFA elsewhere; none (the default): from ERFA everywhere. What was made
    // with others is dropped.
    void use_planets(std::shared_ptr<const jpl::Ephemeris> planets);

    // Tests only: with false, the planets' masses are taken as zero (the two-body problem
    // with the Sun's relativistic term left out too).
    void set_planets(bool on);

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace astro::perturbed
