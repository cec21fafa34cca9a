// astro/observer_nodes.hpp - private to the library: the observer built from the Earth's
// state and orientation, shared by the exact observer and the night's interpolated one.
#pragma once

#include <vector>

#include "astro/observer.hpp"

namespace astro::detail {

// The spacing of a night's nodes: an hour, over which the Earth's heliocentric path is a
// cubic to far below a metre and its orientation linear to 1e-5 arcsecond.
inline constexpr double node_step_days = 1.0 / 24.0;

// The Earth and its orientation at an instant.
struct EarthNode {
    double utc_jd, tt_jd;                  // JD
    Cartesian earth_position;              // AU, heliocentric
    Cartesian earth_velocity;              // AU/day, heliocentric
    Cartesian earth_barycentric_velocity;  // AU/day
    double cip_x, cip_y, cio_locator;      // radians, eraBpn2xy and eraS06
    double equation_of_origins;            // radians, eraEors of the true equator's matrix
    double bias_precession[3][3];          // eraPmat06
};

// A night's nodes, one every node_step_days from the first.
struct NightNodes {
    std::vector<EarthNode> nodes;
};

// The Earth and its orientation at the instant utc_jd (JD, UTC), exactly (eraEpv00,
// the true equator of date by the IAU 2000B nutation, eraS06, eraPmat06).
EarthNode earth_node(double utc_jd);
// The orientation's part of a node at tt: CIP, CIO locator, equation of the origins, the
// mean equator's rotation.
void orient(EarthNode& node, double tt);

// The observer at the site (none: the Earth's centre) from the Earth's state at the node's
// instant; the Earth's rotation angle is computed for that instant.
Observer observer_from(const EarthNode& earth, const Site* site);

// The observer's ecliptic pole, from its mean equator's rotation and TT.
void set_ecliptic_pole(Observer& o);

}  // namespace astro::detail
