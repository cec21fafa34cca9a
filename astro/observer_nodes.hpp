// astro/observer_nodes.hpp - private to the library: the observer built from the Earth's
// state and orientation, shared by the exact observer and the night's interpolated one.
#pragma once

#include "astro/observer.hpp"

namespace astro::detail {

// The spacing of a night's nodes: an hour, over which the Earth's heliocentric path is a
// cubic to far below a metre and its orientation linear to 1e-5 arcsecond.
inline constexpr double node_step_days = 1.0 / 24.0;

// The Earth and its orientation at the instant utc_jd (JD, UTC), exactly (eraEpv00,
// eraPnm06a, eraS06, eraPmat06).
Night::Node earth_node(double utc_jd);

// The observer at the site (none: the Earth's centre) from the Earth's state at the node's
// instant; the Earth's rotation angle is computed for that instant.
Observer observer_from(const Night::Node& earth, const Site* site);

}  // namespace astro::detail
