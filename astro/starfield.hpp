// astro/starfield.hpp - what a finder chart computes: a catalogue's star carried to the
// chart's date and frame, and the gnomonic projection of the sky onto the chart's plane.
//
// Units: right ascension in hours, declination in degrees (as the places); proper motions in
// milliarcseconds a year, parallaxes in milliarcseconds (as star catalogues give them);
// the tangent plane's standard coordinates in radians (a unit of the plane is the tangent of
// the angle from the chart's centre). Nothing here reads a file or keeps state.
#pragma once

#include <optional>
#include <span>

#include "astro/precise.hpp"

namespace astro::starfield {

// A star as a catalogue gives it: its ICRS place at the catalogue's epoch and its motion.
struct CatalogueStar {
    double right_ascension;  // hours, ICRS, at the catalogue's epoch
    double declination;      // degrees
    double pm_ra;            // mas a year, on the sky: mu_alpha cos(delta)
    double pm_dec;           // mas a year
    double parallax;         // mas
};

struct SkyPlace {
    double right_ascension;  // hours, 0 to 24
    double declination;      // degrees, -90 to +90
};

// The star's place at the instant, in the instant's frame, as the body's place in that frame
// is made: the proper motion from epoch_tt (JD, TT) to the instant's TT by eraPmsafe (space
// motion, no radial velocity), then for the apparent frame the annual aberration (eraAb with
// the Earth's barycentric velocity), then the frame's rotation (identity, eraPmat06 or
// the true equator of date's). Stars are taken from the Earth's centre: their annual parallax (under 0.8")
// and the light's deflection by the Sun are left out, as no chart shows them.
SkyPlace star_place(const CatalogueStar& star, double epoch_tt, const precise::Instant& at);

// A place of the instant's frame referred back to the ICRS axes: the frame's rotation undone
// (the transpose of eraPmat06's or eraPnm06a's matrix), the aberration not (20" at most).
SkyPlace icrs_axes_of(const SkyPlace& place, const precise::Instant& at);

// The cosine of the angle between two places (1 for the same place).
double cos_separation(const SkyPlace& a, const SkyPlace& b);

// A place on the tangent plane about a centre: xi toward increasing right ascension (east),
// eta toward the north pole, both radians of the plane (eraTpxes's standard coordinates).
struct Standard {
    double xi;
    double eta;
};
// The gnomonic projection of place about centre (eraTpxes): great circles become straight
// lines, as on a photograph. None when the place is 90 degrees or more from the centre (no
// point of the plane shows it).
std::optional<Standard> project(const SkyPlace& centre, const SkyPlace& place);
// The place at standard coordinates about centre (eraTpsts), the projection's inverse.
SkyPlace unproject(const SkyPlace& centre, const Standard& point);

// The centre of a track: the middle of the track's extent on the tangent plane about the
// mean of its directions (so that a track across 0 h or a pole is centred as well). The
// places must lie within 90 degrees of their mean direction; at least one place.
SkyPlace centre_of(std::span<const SkyPlace> track);

}  // namespace astro::starfield
