// astro/perturbed_engine.hpp - the perturbed model's internals (not installed): the planets at
// nodes of TT, the coefficients of the integrator, the shared grids of steps and the forces on
// bodies held as structures of arrays.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "astro/perturbed.hpp"

namespace astro::perturbed {
namespace detail {

inline constexpr int planet_count = 8;
inline constexpr int emb = 2;  // the Earth-Moon barycentre among the planets

// The planets are computed by ERFA at nodes evenly spaced in TT from J2000 and carried to any
// instant by the polynomial of Lagrange through the node_points nodes about it. At nodes 2
// days apart Mercury, the fastest (88 days, e = 0.21), stays within 2e-9 AU of eraPlan94 (at
// 4 days apart it would be 2e-6 AU), the other planets within 1e-13 AU; the Earth and the
// Moon, near the Earth, are taken at nodes 2 days apart too.
inline constexpr int node_points = 12;
inline constexpr double planet_node_days = 2.0;
inline constexpr double earth_node_days = 2.0;
// Nodes a cache keeps at most before it starts afresh: 360 years of the planets (12.6 MB),
// so that the bodies of one file, whatever their epochs, share the nodes of their spans
// instead of each computing its own again.
inline constexpr std::size_t most_nodes = 65536;

struct PlanetNode {
    Vector r[planet_count];  // heliocentric, AU, ICRF axes (eraPlan94's J2000 equator)
};
struct EarthNode {
    Vector earth;  // heliocentric (eraEpv00), AU
    Vector moon;   // geocentric (eraMoon98), AU
};

// Nodes every `spacing` days of TT from J2000, made when first needed and kept.
template <class Node>
struct Nodes {
    double spacing;
    long long first = 0;  // the index of nodes[0]
    std::vector<Node> nodes;
};

// The planets at one instant as the forces take them: positions, and the indirect term
// GM r / |r|^3 (the Sun's acceleration towards each planet), structure of arrays.
struct Planets {
    double x[planet_count], y[planet_count], z[planet_count];
    double ix[planet_count], iy[planet_count], iz[planet_count];
};
// The Earth and the Moon apart, near the Earth: their heliocentric positions and indirect
// terms.
struct EarthMoon {
    Vector earth, moon;
    Vector earth_indirect, moon_indirect;
};

// The coefficients of DOP853 (Hairer and Wanner's code, as scipy carries them): the stages'
// times c and matrix a, the 8th-order weights b, the estimates of orders 5 and 3 (e5, e3; the
// 13th stage is the step's end, the next step's first).
inline constexpr int stages = 12;
extern const double c[stages];
extern const double a[stages][stages];
extern const double b[stages];
extern const double e5[stages + 1];
extern const double e3[stages + 1];

// A grid of steps shared by the bodies that start at t0 and go to t1: `steps` equal steps and
// the planets at each stage (step i, stage s at index i * stages + s; the end last).
struct Grid {
    double t0, t1;
    int level;
    int steps;
    std::vector<Planets> planets;
};
// The coarsest shared step, days, and the finer grids (halving the step each time) tried
// before a body is given its own step control.
inline constexpr double shared_step_days = 32.0;
inline constexpr int shared_levels = 4;

}  // namespace detail

struct Engine {
    detail::Nodes<detail::PlanetNode> planet_nodes{detail::planet_node_days, 0, {}};
    detail::Nodes<detail::EarthNode> earth_nodes{detail::earth_node_days, 0, {}};
    std::vector<std::unique_ptr<detail::Grid>> grids;  // the latest first
    double gm[detail::planet_count];                   // AU^3 per day^2
    double sun_gm;
    bool relativity = true;
    std::size_t evaluations = 0;
    std::shared_ptr<const jpl::Ephemeris> ephemeris;  // the planets where it covers; or eraPlan94

    Engine();
    detail::Planets planets_at(double tt);
    detail::EarthMoon earth_moon_at(double tt);
    const detail::Grid& grid(double t0, double t1, int level);
};

}  // namespace astro::perturbed
