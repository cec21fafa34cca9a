// The observer: the Earth from ERFA, the site carried by the Earth's rotation into the
// celestial frame, and the same observer interpolated across a night from hourly nodes.

#include <algorithm>
#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "astro/angles.hpp"
#include "astro/lagrange.hpp"
#include "astro/nutation.hpp"
#include "astro/observer.hpp"
#include "astro/observer_nodes.hpp"

namespace astro {
namespace {

using detail::node_step_days;
using detail::radians;

// ERFA takes a Julian day in two parts; splitting at MJD 0 keeps the fraction exact.
constexpr double mjd_zero = 2400000.5;
// WGS84 in eraGd2gc and eraGc2gd.
constexpr int wgs84 = 1;
// The parallax constants are in units of this radius, so multiplying by it gives the metres that
// eraGc2gd takes.
constexpr double earth_equatorial_radius_m = 6378137.0;
// Seconds per day over metres per AU: 465 m/s, about the rotation speed at the equator, becomes
// roughly 2.7e-4 AU per day.
constexpr double metres_per_second_to_au_per_day = ERFA_DAYSEC / ERFA_DAU;

Cartesian of(const double v[3]) { return {v[0], v[1], v[2]}; }

Cartesian plus(const Cartesian& a, const Cartesian& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Cartesian scaled(const Cartesian& a, double k) { return {a.x * k, a.y * k, a.z * k}; }

double lerp(double a, double b, double s) { return a + (b - a) * s; }

Cartesian lerp(const Cartesian& a, const Cartesian& b, double s) {
    return {lerp(a.x, b.x, s), lerp(a.y, b.y, s), lerp(a.z, b.z, s)};
}

}  // namespace

// Rebuilds the geocentric vector in metres and converts it to the geodetic latitude and height
// that observer_from later hands to eraPvtob. The latitude returned is therefore not the
// geocentric angle whose sine and cosine came in.
Site site_from_parallax(double longitude_deg, double rho_cos_phi, double rho_sin_phi) {
    const double lon = radians(longitude_deg);
    double xyz[3] = {earth_equatorial_radius_m * rho_cos_phi * std::cos(lon),
                     earth_equatorial_radius_m * rho_cos_phi * std::sin(lon),
                     earth_equatorial_radius_m * rho_sin_phi};
    double elong = 0, phi = 0, height = 0;
    eraGc2gd(wgs84, xyz, &elong, &phi, &height);
    // eraGc2gd gives the longitude in -pi..pi; keep the code's own east longitude.
    return {detail::degrees(phi), longitude_deg, height};
}

namespace detail {

// The Earth's orientation at tt: the pole and origin of the celestial intermediate frame
// and the mean equator's rotation.
void orient(EarthNode& node, double tt) {
    const double tt2 = tt - mjd_zero;
    double npb[3][3];
    true_equator_rotation(tt, npb);
    eraBpn2xy(npb, &node.cip_x, &node.cip_y);
    node.cio_locator = eraS06(mjd_zero, tt2, node.cip_x, node.cip_y);
    node.equation_of_origins = eraEors(npb, node.cio_locator);
    eraPmat06(mjd_zero, tt2, node.bias_precession);
}

EarthNode earth_node(double utc_jd) {
    EarthNode node{};
    node.utc_jd = utc_jd;
    node.tt_jd = tt_of_utc(utc_jd);
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(mjd_zero, node.tt_jd - mjd_zero, heliocentric, barycentric);
    node.earth_position = of(heliocentric[0]);
    node.earth_velocity = of(heliocentric[1]);
    node.earth_barycentric_velocity = of(barycentric[1]);
    orient(node, node.tt_jd);
    return node;
}

// The pole of the ecliptic of date in ICRF axes: the mean equator's rotation, then the mean
// obliquity about its x axis (eraEcm06's rotation, row by row).
void set_ecliptic_pole(Observer& o) {
    const double obliquity = eraObl06(mjd_zero, o.tt_jd - mjd_zero);
    const double s = std::sin(obliquity), c = std::cos(obliquity);
    for (int i = 0; i < 3; ++i) {
        o.ecliptic_pole[i] = -s * o.bias_precession[1][i] + c * o.bias_precession[2][i];
    }
}

Observer observer_from(const EarthNode& earth, const Site* site) {
    Observer o{};
    o.utc_jd = earth.utc_jd;
    o.tt_jd = earth.tt_jd;
    o.topocentric = site != nullptr;
    eraC2ixys(earth.cip_x, earth.cip_y, earth.cio_locator, o.celestial_to_intermediate);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) o.bias_precession[i][j] = earth.bias_precession[i][j];
    }
    set_ecliptic_pole(o);
    o.equation_of_origins = earth.equation_of_origins;
    o.position = earth.earth_position;
    o.velocity = earth.earth_velocity;
    o.barycentric_velocity = earth.earth_barycentric_velocity;
    o.geocentric = {0, 0, 0};
    if (site == nullptr) return o;

    // UT1 taken as UTC.
    const double rotation = eraEra00(mjd_zero, earth.utc_jd - mjd_zero);
    const double tio_locator = eraSp00(mjd_zero, earth.tt_jd - mjd_zero);
    const double elong = radians(site->longitude);
    const double phi = radians(site->latitude);
    double terrestrial[2][3], celestial[2][3];
    // Position (m) and velocity (m/s) in CIRS axes, no polar motion; then to the GCRS.
    eraPvtob(elong, phi, site->height, 0.0, 0.0, tio_locator, rotation, terrestrial);
    eraTrxpv(o.celestial_to_intermediate, terrestrial, celestial);
    o.geocentric = scaled(of(celestial[0]), 1.0 / ERFA_DAU);
    const Cartesian site_velocity = scaled(of(celestial[1]), metres_per_second_to_au_per_day);
    o.position = plus(o.position, o.geocentric);
    o.velocity = plus(o.velocity, site_velocity);
    o.barycentric_velocity = plus(o.barycentric_velocity, site_velocity);
    o.local_rotation = rotation + elong + tio_locator;
    o.latitude = phi;
    return o;
}

}  // namespace detail

Observer observer_at(const Site& site, double utc_jd) {
    return detail::observer_from(detail::earth_node(utc_jd), &site);
}

Observer geocentre_at(double utc_jd) {
    return detail::observer_from(detail::earth_node(utc_jd), nullptr);
}

Observer geocentre_of(const precise::Instant& at) {
    Observer o{};
    o.utc_jd = at.utc;
    o.tt_jd = at.tt;
    o.topocentric = false;
    o.position = at.earth.position;
    o.velocity = at.earth.velocity;
    o.barycentric_velocity = at.earth_barycentric_velocity;
    o.geocentric = {0, 0, 0};
    eraPmat06(mjd_zero, at.tt - mjd_zero, o.bias_precession);
    detail::set_ecliptic_pole(o);
    return o;
}

namespace {

// The Earth at a precise model's instant (its Earth, interpolated along a table as the
// places' are), without its orientation.
detail::EarthNode earth_of(const precise::Instant& at) {
    detail::EarthNode node{};
    node.utc_jd = at.utc;
    node.tt_jd = at.tt;
    node.earth_position = at.earth.position;
    node.earth_velocity = at.earth.velocity;
    node.earth_barycentric_velocity = at.earth_barycentric_velocity;
    return node;
}

// The orientation's nodes along a table: every precise::apparent_node_days of TT from J2000,
// the grid of the nutation's rotation of the apparent places.
constexpr double orientation_origin_tt = 2451545.0;

detail::EarthNode orientation_at(double tt) {
    detail::EarthNode node{};
    detail::orient(node, tt);
    return node;
}

}  // namespace

void observers_along(const Site& site, std::span<const precise::Instant> at,
                     std::span<Observer> out) {
    const std::size_t n = std::min(at.size(), out.size());
    if (n == 0) return;
    double first = at[0].tt, last = at[0].tt;
    for (std::size_t k = 1; k < n; ++k) {
        first = std::fmin(first, at[k].tt);
        last = std::fmax(last, at[k].tt);
    }
    detail::Grid<detail::EarthNode> grid{orientation_origin_tt, precise::apparent_node_days, 0, {}};
    // Lines no more than the nodes they would need: each line's own orientation.
    if (static_cast<double>(n) <=
        (last - first) / grid.spacing + static_cast<double>(detail::lagrange_points)) {
        for (std::size_t k = 0; k < n; ++k) {
            detail::EarthNode node = earth_of(at[k]);
            detail::orient(node, at[k].tt);
            out[k] = detail::observer_from(node, &site);
        }
        return;
    }
    grid.fill(first, last, orientation_at);
    for (std::size_t k = 0; k < n; ++k) {
        detail::EarthNode node = earth_of(at[k]);
        double weight[detail::lagrange_points];
        const detail::EarthNode* o = grid.at(at[k].tt, weight);
        for (int m = 0; m < detail::lagrange_points; ++m) {
            const double w = weight[m];
            node.cip_x += w * o[m].cip_x;
            node.cip_y += w * o[m].cip_y;
            node.cio_locator += w * o[m].cio_locator;
            node.equation_of_origins += w * o[m].equation_of_origins;
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) node.bias_precession[i][j] += w * o[m].bias_precession[i][j];
            }
        }
        out[k] = detail::observer_from(node, &site);
    }
}

// Falls back to the exact computation when there are no nodes or the time lies outside them.
Observer observer_in(const Night& night, double utc_jd) {
    if (!night.nodes || night.nodes->nodes.empty()) return observer_at(night.site, utc_jd);
    const std::vector<detail::EarthNode>& nodes = night.nodes->nodes;
    // Assumes evenly spaced nodes: an offset of 3.4 steps gives k = 3 and s = 0.4 below.
    const double offset = (utc_jd - nodes.front().utc_jd) / node_step_days;
    const auto k = static_cast<std::size_t>(offset < 0 ? 0 : std::floor(offset));
    // An interval needs a node on each side, so the last node's own time also goes the exact way:
    // with 5 nodes, offset 4.0 gives k + 1 = 5.
    if (offset < 0 || k + 1 >= nodes.size()) return observer_at(night.site, utc_jd);

    const detail::EarthNode& a = nodes[k];
    const detail::EarthNode& b = nodes[k + 1];
    const double h = b.utc_jd - a.utc_jd;
    const double s = (utc_jd - a.utc_jd) / h;
    // Cubic Hermite on the heliocentric position with its velocity at both ends.
    const double s2 = s * s, s3 = s2 * s;
    // At s = 0 only h00 is 1 and the rest vanish, so nodes are met exactly; at s = 0.5 the weights
    // are 0.5, 0.125, 0.5 and -0.125.
    const double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const double h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Derivatives of the weights by time. The position weights are divided by h, while in the
    // velocity weights that division cancels the factor h applied to the tangents.
    const double d00 = (6 * s2 - 6 * s) / h, d10 = 3 * s2 - 4 * s + 1;
    const double d01 = (6 * s - 6 * s2) / h, d11 = 3 * s2 - 2 * s;

    detail::EarthNode at{};
    at.utc_jd = utc_jd;
    at.tt_jd = tt_of_utc(utc_jd);
    at.earth_position = plus(plus(scaled(a.earth_position, h00), scaled(a.earth_velocity, h10 * h)),
                             plus(scaled(b.earth_position, h01), scaled(b.earth_velocity, h11 * h)));
    at.earth_velocity = plus(plus(scaled(a.earth_position, d00), scaled(a.earth_velocity, d10)),
                             plus(scaled(b.earth_position, d01), scaled(b.earth_velocity, d11)));
    at.earth_barycentric_velocity =
        lerp(a.earth_barycentric_velocity, b.earth_barycentric_velocity, s);
    at.cip_x = lerp(a.cip_x, b.cip_x, s);
    at.cip_y = lerp(a.cip_y, b.cip_y, s);
    at.cio_locator = lerp(a.cio_locator, b.cio_locator, s);
    at.equation_of_origins = lerp(a.equation_of_origins, b.equation_of_origins, s);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            at.bias_precession[i][j] = lerp(a.bias_precession[i][j], b.bias_precession[i][j], s);
        }
    }
    // The Earth's rotation is computed here for the requested time itself; only the slowly
    // changing quantities were interpolated.
    return detail::observer_from(at, &night.site);
}

}  // namespace astro
