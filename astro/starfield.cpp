// A catalogue's stars on the chart: proper motion and the frame's rotation from ERFA, and
// the gnomonic projection (ERFA's tangent-plane routines).
#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

#include "astro/starfield.hpp"

namespace astro::starfield {
namespace {

// Places travel through this code as radians and unit vectors: hours and degrees are converted on
// the way into ERFA, and place_of converts the results back. A star is first moved to the instant,
// then aberrated, then rotated; that order matters because the Earth's velocity is given in the
// axes the direction has before the rotation. Going back to the ICRS axes undoes the rotation
// alone. Projection and its inverse agree only when given the same centre, and centring a track
// uses both. No state is shared between calls.
constexpr double mas_to_radians = ERFA_DAS2R / 1000.0;
constexpr double light_speed = ERFA_DC;  // AU per day
constexpr double julian_year_days = ERFA_DJY;

double radians_of_hours(double hours) { return hours * 15.0 * ERFA_DD2R; }
double radians_of_degrees(double degrees) { return degrees * ERFA_DD2R; }

// eraC2s gives right ascension between -pi and pi, so eraAnp brings it into one positive turn
// first: -pi/2 becomes 18 h, not -6 h.
SkyPlace place_of(double ra, double dec) {  // radians
    return {eraAnp(ra) * ERFA_DR2D / 15.0, dec * ERFA_DR2D};
}

}  // namespace

SkyPlace star_place(const CatalogueStar& star, double epoch_tt, const precise::Instant& at) {
    const double ra = radians_of_hours(star.right_ascension);
    const double dec = radians_of_degrees(star.declination);
    // eraPmsafe takes the motion in right ascension as a rate of the coordinate, not of the
    // arc on the sky; a star at the pole itself has none to give.
    const double cos_dec = std::cos(dec);
    // At declination 60 a motion of 100 mas a year on the sky is 200 in the coordinate. The test
    // uses a tolerance because the cosine of 90 degrees in floating point is about 6e-17, not
    // zero.
    const double pm_ra = cos_dec > 1e-12 ? star.pm_ra * mas_to_radians / cos_dec : 0.0;
    const double pm_dec = star.pm_dec * mas_to_radians;
    double ra2 = ra, dec2 = dec, pmr2, pmd2, px2, rv2;
    // Its status only warns (a parallax too small or a motion too fast for a fixed radial
    // velocity): the place it gives is still the star carried along its motion.
    eraPmsafe(ra, dec, pm_ra, pm_dec, star.parallax / 1000.0, 0.0, epoch_tt, 0.0, at.tt, 0.0,
              &ra2, &dec2, &pmr2, &pmd2, &px2, &rv2);
    double direction[3];
    eraS2c(ra2, dec2, direction);
    if (at.frame == precise::Frame::apparent) {
        const precise::Vector& v = at.earth_barycentric_velocity;
        double velocity[3] = {v.x / light_speed, v.y / light_speed, v.z / light_speed};
        // eraAb needs the Sun's distance in AU for its small term from the Sun's gravity.
        const double sun_distance = std::sqrt(at.earth.position.x * at.earth.position.x +
                                              at.earth.position.y * at.earth.position.y +
                                              at.earth.position.z * at.earth.position.z);
        double aberrated[3];
        // The velocity is in units of c, so the square root is the reciprocal of the Lorentz
        // factor that eraAb expects.
        eraAb(direction, velocity, sun_distance, std::sqrt(1.0 - eraPdp(velocity, velocity)),
              aberrated);
        eraCp(aberrated, direction);
    }
    double in_frame[3];
    double rotation[3][3];
    // ERFA's matrix parameters are not const, so the instant's matrix is copied.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) rotation[i][j] = at.rotation.m[i][j];
    }
    eraRxp(rotation, direction, in_frame);
    double ra3, dec3;
    eraC2s(in_frame, &ra3, &dec3);
    return place_of(ra3, dec3);
}

SkyPlace icrs_axes_of(const SkyPlace& place, const precise::Instant& at) {
    double in_frame[3], icrs[3], rotation[3][3];
    eraS2c(radians_of_hours(place.right_ascension), radians_of_degrees(place.declination),
           in_frame);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) rotation[i][j] = at.rotation.m[i][j];
    }
    // The transpose undoes the matrix because a rotation's rows are orthonormal.
    eraTrxp(rotation, in_frame, icrs);
    double ra, dec;
    eraC2s(icrs, &ra, &dec);
    return place_of(ra, dec);
}

// The difference in hours needs no wrapping: 23.5 h and 0.5 h differ by 345 degrees, whose cosine
// is that of 15.
double cos_separation(const SkyPlace& a, const SkyPlace& b) {
    const double da = radians_of_degrees(a.declination), db = radians_of_degrees(b.declination);
    return std::sin(da) * std::sin(db) +
           std::cos(da) * std::cos(db) *
               std::cos(radians_of_hours(a.right_ascension - b.right_ascension));
}

std::optional<Standard> project(const SkyPlace& centre, const SkyPlace& place) {
    Standard out{};
    const int status = eraTpxes(radians_of_hours(place.right_ascension),
                                radians_of_degrees(place.declination),
                                radians_of_hours(centre.right_ascension),
                                radians_of_degrees(centre.declination), &out.xi, &out.eta);
    // ERFA fills xi and eta even on failure, so the status alone tells a real point from a
    // meaningless one.
    if (status != 0) return std::nullopt;
    return out;
}

SkyPlace unproject(const SkyPlace& centre, const Standard& point) {
    double ra, dec;
    eraTpsts(point.xi, point.eta, radians_of_hours(centre.right_ascension),
             radians_of_degrees(centre.declination), &ra, &dec);
    return place_of(ra, dec);
}

SkyPlace centre_of(std::span<const SkyPlace> track) {
    double sum[3] = {0, 0, 0};
    for (const SkyPlace& p : track) {
        double v[3];
        eraS2c(radians_of_hours(p.right_ascension), radians_of_degrees(p.declination), v);
        // Summing vectors avoids the seam at 0 h: 23.5 h and 0.5 h on the equator average to 0 h,
        // not 12 h. The sum's length is irrelevant, since eraC2s reads only its direction.
        eraPpp(sum, v, sum);
    }
    double ra, dec;
    eraC2s(sum, &ra, &dec);
    const SkyPlace mean = place_of(ra, dec);
    double xi_min = INFINITY, xi_max = -INFINITY, eta_min = INFINITY, eta_max = -INFINITY;
    for (const SkyPlace& p : track) {
        // The mean leans toward crowded places, hence the extent: xi of -0.01, -0.01 and 0.02 has
        // its middle at 0.005.
        const std::optional<Standard> s = project(mean, p);
        if (!s) continue;
        xi_min = std::min(xi_min, s->xi);
        xi_max = std::max(xi_max, s->xi);
        eta_min = std::min(eta_min, s->eta);
        eta_max = std::max(eta_max, s->eta);
    }
    // If nothing was projected the bounds are still infinite and their midpoint would be NaN.
    if (!(xi_min <= xi_max)) return mean;
    return unproject(mean, {(xi_min + xi_max) / 2, (eta_min + eta_max) / 2});
}

}  // namespace astro::starfield
