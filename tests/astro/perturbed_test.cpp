// The perturbed model's integration held to what does not depend on it: the exact two-body
// conic when the planets have no mass, the planets of ERFA computed directly (no nodes), the
// invariants of the osculating conic, and the agreement of its own roads (a shared grid and a
// body's own step control, a table and single dates, forwards and back). Its places against
// the Swiss Ephemeris's integrated asteroids and an independent integration are the command
// line's tests (tests/cli/perturbed_runs.sh).

#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <vector>

#include "astro/perturbed.hpp"

namespace {

namespace precise = astro::precise;
namespace perturbed = astro::perturbed;
using precise::Conic;
using precise::State;
using precise::Vector;

double distance(const Vector& a, const Vector& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}
double size(const Vector& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

constexpr double k_degrees = precise::gaussian_k * 180.0 / M_PI;  // degrees a day for a = 1

// A minor planet whose mean daily motion is Gauss's for its semi-major axis (the two-body
// problem with mu = k^2 exactly, as the integration has it).
Conic minor_planet(double epoch, double m0, double a, double e, double w, double node, double i) {
    return precise::conic_of(
        precise::MinorPlanetElements{epoch, m0, k_degrees / (a * std::sqrt(a)), a, e, w, node, i});
}
Conic comet(double t, double q, double e, double w, double node, double i) {
    return precise::conic_of(precise::CometElements{t, q, e, w, node, i});
}

struct Case {
    const char* name;
    Conic conic;
    double epoch;  // JD (TT)
};
// Ceres's orbit; a near-Earth asteroid; an ellipse of e = 0.97 through perihelion at 0.5 AU;
// C/2024 E1's hyperbola through perihelion; a hyperbola of e = 6.
const std::vector<Case>& cases() {
    static const std::vector<Case> all{
        {"ceres", minor_planet(2459000.5, 162.68631, 2.7676569, 0.0775571, 73.73161, 80.28698, 10.58862), 2459000.5},
        {"neo", minor_planet(2459600.5, 337.27014, 1.3488466, 0.3296520, 47.47662, 117.87792, 33.47909), 2459600.5},
        {"e097", comet(2460800.5, 0.5, 0.97, 130.0, 45.0, 70.0), 2460780.5},
        {"hyperbola", comet(2461061.3145, 0.565779, 1.000381, 243.6172, 108.0685, 75.1999), 2461330.5},
        {"e6", comet(2460700.5, 1.5, 6.0, 20.0, 300.0, 50.0), 2460600.5},
    };
    return all;
}

const double spans[] = {-3652.5, -365.25, -30.0, 0.5, 100.0, 1000.0, 3652.5};

// The osculating conic gives its state back and moves on as the two-body problem does:
// within 3e-12 of the distance from the Sun (the rounding of the elements' round trip).
TEST(PerturbedOsculating, IsTheConicOfTheState) {
    for (const Case& c : cases()) {
        for (const double at : {c.epoch, c.epoch + 200.0}) {
            const State state = precise::heliocentric(c.conic, at);
            for (const bool as_comet : {false, true}) {
                if (!as_comet && c.conic.comet && c.conic.alpha <= 0.0) continue;
                const Conic osc = perturbed::osculating(state, at, as_comet);
                for (const double dt : {0.0, -20.0, 20.0}) {
                    const State want = precise::heliocentric(c.conic, at + dt);
                    const State got = precise::heliocentric(osc, at + dt);
                    const double r = size(want.position);
                    EXPECT_LT(distance(got.position, want.position), 3e-12 * r)
                        << c.name << " at " << at << (as_comet ? " as a comet" : "") << " dt " << dt;
                    EXPECT_LT(distance(got.velocity, want.velocity), 3e-12 * size(want.velocity))
                        << c.name;
                }
            }
        }
    }
}

// With the planets' masses zero (and the Sun's relativistic term off) the integration is the
// two-body problem, which the conic solves exactly: the shared grids, a body's own control and
// a table's track all stay on it, both ways in time, within 5e-9 of the distance from the Sun
// over ten years (0.001" seen from the Sun; the step control's tolerance is 1e-9 a step).
TEST(PerturbedIntegration, WithoutPlanetsIsTheExactConic) {
    perturbed::Integrator integrator;
    integrator.set_planets(false);
    for (const Case& c : cases()) {
        const perturbed::Start start = perturbed::start_of(c.conic, c.epoch);
        const perturbed::Track track = integrator.track(start, c.epoch + spans[0], c.epoch + spans[6]);
        ASSERT_TRUE(track.complete()) << c.name;
        for (const double span : spans) {
            const double tt = c.epoch + span;
            const State exact = precise::heliocentric(c.conic, tt);
            perturbed::Arc arc{};
            ASSERT_EQ(integrator.arcs_to({&start, 1}, tt, {&arc, 1}), 0u) << c.name;
            const double r = size(exact.position);
            EXPECT_LT(distance(arc.s1.position, exact.position), 5e-9 * r) << c.name << " " << span;
            EXPECT_LT(distance(track.state_at(tt).position, exact.position), 5e-9 * r)
                << c.name << " " << span;
            // The light-time's instant, a little before, on the last step's quintic.
            const State before = perturbed::state_on(arc, tt - 0.02);
            EXPECT_LT(distance(before.position, precise::heliocentric(c.conic, tt - 0.02).position), 5e-9 * r)
                << c.name << " " << span;
        }
    }
}

// At the epoch the integration is the start itself, exactly, and so is its osculating conic's
// place: the perturbed and the two-body model agree there.
TEST(PerturbedIntegration, AtTheEpochIsTheStart) {
    perturbed::Integrator integrator;
    for (const Case& c : cases()) {
        const perturbed::Start start = perturbed::start_of(c.conic, c.epoch);
        perturbed::Arc arc{};
        integrator.arcs_to({&start, 1}, c.epoch, {&arc, 1});
        EXPECT_EQ(arc.s1.position.x, start.state.position.x) << c.name;
        EXPECT_EQ(arc.s1.velocity.z, start.state.velocity.z) << c.name;
        const State tracked = integrator.track(start, c.epoch, c.epoch).state_at(c.epoch);
        EXPECT_EQ(tracked.position.y, start.state.position.y) << c.name;
        const Conic osc = perturbed::osculating(arc.s1, c.epoch, c.conic.comet);
        EXPECT_LT(distance(precise::heliocentric(osc, c.epoch - 0.01).position,
                           precise::heliocentric(c.conic, c.epoch - 0.01).position),
                  1e-12 * size(start.state.position)) << c.name;
    }
}

// With the planets: a table's track (a body's own control, dense) and single dates (the shared
// grids) agree within 1e-8 of the distance from the Sun (0.002" seen from it); forwards ten
// years and back again returns to the start within 1e-8 AU.
TEST(PerturbedIntegration, RoadsAgree) {
    perturbed::Integrator integrator;
    for (const Case& c : cases()) {
        const perturbed::Start start = perturbed::start_of(c.conic, c.epoch);
        const perturbed::Track track = integrator.track(start, c.epoch - 400.0, c.epoch + 1000.0);
        ASSERT_TRUE(track.complete()) << c.name;
        for (const double span : {-400.0, -37.5, 0.25, 123.0, 1000.0}) {
            perturbed::Arc arc{};
            ASSERT_EQ(integrator.arcs_to({&start, 1}, c.epoch + span, {&arc, 1}), 0u);
            EXPECT_LT(distance(track.state_at(c.epoch + span).position, arc.s1.position),
                      1e-8 * size(arc.s1.position))
                << c.name << " " << span;
        }
        perturbed::Arc there{};
        integrator.arcs_to({&start, 1}, c.epoch + 3652.5, {&there, 1});
        const perturbed::Start back_start{there.t1, there.s1};
        perturbed::Arc back{};
        integrator.arcs_to({&back_start, 1}, c.epoch, {&back, 1});
        EXPECT_LT(distance(back.s1.position, start.state.position), 1e-8) << c.name;
    }
}

// A catalogue's body is the same to the last bit stepped alone or with others of its epoch
// (the shared grids depend only on the epoch and the date).
TEST(PerturbedIntegration, ABodyAloneOrInACatalogue) {
    std::vector<perturbed::Start> starts;
    for (const Case& c : cases()) starts.push_back(perturbed::start_of(c.conic, 2459000.5));
    for (const double tt : {2459100.5, 2455000.5}) {
        perturbed::Integrator together;
        std::vector<perturbed::Arc> all(starts.size());
        together.arcs_to(starts, tt, all);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            perturbed::Integrator alone;
            perturbed::Arc one{};
            alone.arcs_to({&starts[i], 1}, tt, {&one, 1});
            EXPECT_EQ(one.s1.position.x, all[i].s1.position.x) << i;
            EXPECT_EQ(one.s1.velocity.y, all[i].s1.velocity.y) << i;
        }
    }
}

// The pull the integration takes, against the planets computed directly by ERFA at the
// instant (eraPlan94; near the Earth eraEpv00 and eraMoon98, the Earth and the Moon apart)
// and the forces summed here: within 1e-9 of the planets' part (the nodes' interpolation).
TEST(PerturbedForces, AreThePlanetsOfERFA) {
    constexpr double mu = precise::gaussian_k * precise::gaussian_k;
    const double tt = 2460123.3;
    double pv[2][3];
    eraPlan94(tt, 0.0, 5, pv);
    const Vector jupiter{pv[0][0], pv[0][1], pv[0][2]};
    double helio[2][3], bary[2][3], moon[2][3];
    eraEpv00(tt, 0.0, helio, bary);
    eraMoon98(tt, 0.0, moon);
    const Vector earth{helio[0][0], helio[0][1], helio[0][2]};
    struct Near {
        const char* what;
        Vector position;
        bool earth_apart;
    };
    const Near near[] = {
        {"0.05 AU from Jupiter", {jupiter.x + 0.03, jupiter.y - 0.04, jupiter.z}, false},
        {"0.02 AU from the Earth", {earth.x + 0.012, earth.y, earth.z + 0.016}, true},
        {"the main belt", {2.1, -1.2, 0.3}, false},
    };
    const auto pull = [](double gm, const Vector& body, const Vector& planet) {
        const Vector d{planet.x - body.x, planet.y - body.y, planet.z - body.z};
        const double d3 = std::pow(size(d), 3), r3 = std::pow(size(planet), 3);
        return Vector{gm * (d.x / d3 - planet.x / r3), gm * (d.y / d3 - planet.y / r3),
                      gm * (d.z / d3 - planet.z / r3)};
    };
    perturbed::Integrator integrator;
    for (const Near& n : near) {
        const State state{n.position, {0.004, 0.011, -0.002}};
        Vector want{0.0, 0.0, 0.0};
        const auto add = [&want](const Vector& a) { want.x += a.x, want.y += a.y, want.z += a.z; };
        for (int j = 0; j < 8; ++j) {
            eraPlan94(tt, 0.0, j + 1, pv);
            const Vector planet{pv[0][0], pv[0][1], pv[0][2]};
            const double gm = mu / perturbed::sun_over_planet[j];
            if (j == 2 && n.earth_apart) {
                const double gm_moon = gm / (1.0 + perturbed::earth_over_moon);
                add(pull(gm - gm_moon, n.position, earth));
                add(pull(gm_moon, n.position, {earth.x + moon[0][0], earth.y + moon[0][1], earth.z + moon[0][2]}));
            } else {
                add(pull(gm, n.position, planet));
            }
        }
        const double planets = size(want);
        // The Sun, with the Schwarzschild term.
        const Vector& r = state.position;
        const Vector& v = state.velocity;
        const double rr = size(r), c2 = perturbed::light_au_per_day * perturbed::light_au_per_day;
        const double v2 = v.x * v.x + v.y * v.y + v.z * v.z, rv = r.x * v.x + r.y * v.y + r.z * v.z;
        const double f = mu / (rr * rr * rr);
        add({-f * r.x + f / c2 * ((4 * mu / rr - v2) * r.x + 4 * rv * v.x),
             -f * r.y + f / c2 * ((4 * mu / rr - v2) * r.y + 4 * rv * v.y),
             -f * r.z + f / c2 * ((4 * mu / rr - v2) * r.z + 4 * rv * v.z)});
        EXPECT_LT(distance(integrator.acceleration(state, tt), want), 1e-9 * planets) << n.what;
    }
}

// Out of the planets' theory (eraPlan94: the years 1000 to 3000) nothing is integrated.
TEST(PerturbedIntegration, RefusesDatesOutsideThePlanetsTheory) {
    perturbed::Integrator integrator;
    const Case& ceres = cases()[0];
    const perturbed::Start start = perturbed::start_of(ceres.conic, ceres.epoch);
    perturbed::Arc arc{};
    EXPECT_EQ(integrator.arcs_to({&start, 1}, 2816800.0, {&arc, 1}), 1u);
    EXPECT_TRUE(std::isnan(arc.t1));
    EXPECT_FALSE(integrator.track(start, ceres.epoch, 2086290.0).complete());
    EXPECT_TRUE(integrator.track(start, ceres.epoch, 2816790.0).complete());
}

}  // namespace
