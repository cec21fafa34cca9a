// The precise model's places: the Earth and the frame of an instant from ERFA, their
// interpolation along a table, light-time, aberration and the angles of the place.
#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <vector>

#include "astro/lagrange.hpp"
#include "astro/nutation.hpp"
#include "astro/precise.hpp"

namespace astro::precise {
namespace {

using detail::Grid;
using detail::lagrange_points;

constexpr double light_speed = ERFA_DC;  // AU per day

// Along a table every quantity comes from the polynomial of Lagrange through the twelve
// nodes about a line (of degree 11), on three grids of TT, each as far apart as its content
// allows. The Earth is taken apart into the Earth-Moon barycentre, which moves with the
// planets' slow terms (eraEpv00 with eraMoon98's Moon at nodes 8 days apart), and the
// Earth's monthly swing about it of 4,700 km, the Moon's geocentric vector times its share
// of the pair's mass (eraMoon98 at nodes 2 days apart, a tenth of eraEpv00's cost). The
// rotation of the date's mean equator, precession alone, shares the barycentre's grid; the
// true equator's, with the nutation's terms of 14, 9 and 5.6 days, has a grid of its own.
// Measured over decades against ERFA's exact values (tests/astro/precise_test.cpp): the
// Earth within 0.4 km, the rotation within 0.05 mas.
constexpr double barycentre_node_days = 8.0;
constexpr double moon_node_days = 2.0;
// The Moon's share of the Earth-Moon pair's mass, 1 / (1 + 81.30056), the ratio of the
// masses of the Earth and the Moon of JPL's DE405, on which ERFA's series are fitted.
constexpr double moon_share = 1.0 / (1.0 + 81.30056);

Vector operator-(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector operator*(double k, const Vector& a) { return {k * a.x, k * a.y, k * a.z}; }
Vector operator+(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double norm(const Vector& a) { return std::sqrt(dot(a, a)); }

// The angle between two vectors (degrees), by the arctangent of the cross and dot products,
// which keeps its precision near 0 and 180 degrees.
double angle_between(const Vector& a, const Vector& b) {
    const Vector c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(norm(c), dot(a, b)) * ERFA_DR2D;
}

Vector rotate(const Matrix& r, const Vector& v) {
    return {r.m[0][0] * v.x + r.m[0][1] * v.y + r.m[0][2] * v.z,
            r.m[1][0] * v.x + r.m[1][1] * v.y + r.m[1][2] * v.z,
            r.m[2][0] * v.x + r.m[2][1] * v.y + r.m[2][2] * v.z};
}

Vector vector_of(const double v[3]) { return {v[0], v[1], v[2]}; }

State moon_at(double tt) {
    double pv[2][3];
    eraMoon98(ERFA_DJM0, tt - ERFA_DJM0, pv);
    return {vector_of(pv[0]), vector_of(pv[1])};
}

}  // namespace

Instant instant_at(double utc, Frame frame) {
    Instant at{};
    at.utc = utc;
    const double tt = tt_of_utc(utc);
    at.tt = tt;
    at.frame = frame;
    double heliocentric[2][3], barycentric[2][3];
    // The warning outside 1900-2100 is the caller's to give: the series still serves there.
    eraEpv00(ERFA_DJM0, tt - ERFA_DJM0, heliocentric, barycentric);
    at.earth = {vector_of(heliocentric[0]), vector_of(heliocentric[1])};
    at.earth_barycentric_velocity = vector_of(barycentric[1]);
    at.moon = moon_at(tt);
    switch (frame) {
    case Frame::astrometric_j2000: eraIr(at.rotation.m); break;
    case Frame::astrometric_date: eraPmat06(ERFA_DJM0, tt - ERFA_DJM0, at.rotation.m); break;
    case Frame::apparent: detail::true_equator_rotation(tt, at.rotation.m); break;
    }
    return at;
}

double table_node_days(Frame) { return barycentre_node_days; }

namespace {

struct BarycentreNode {
    State barycentre;             // the Earth-Moon barycentre's heliocentric state
    Vector barycentric_velocity;  // the barycentre's barycentric velocity
    Matrix rotation;              // eraPmat06 for the date's mean equator
};
struct MoonNode {
    State moon;  // geocentric, eraMoon98
};
struct RotationNode {
    Matrix rotation;  // detail::true_equator_rotation
};

Vector sum(const Vector& acc, double w, const Vector& v) { return acc + w * v; }

void add(Matrix& acc, double w, const Matrix& r) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) acc.m[i][j] += w * r.m[i][j];
    }
}

}  // namespace

void instants_along(const Table& table, std::size_t first_line, std::span<Instant> out) {
    if (out.empty()) return;
    const auto line_utc = [&](std::size_t line) {
        return table.first_utc + static_cast<double>(line) * table.step_days;
    };
    if (table.step_days >= table_node_days(table.frame)) {
        for (std::size_t k = 0; k < out.size(); ++k) out[k] = instant_at(line_utc(first_line + k), table.frame);
        return;
    }
    const double origin = tt_of_utc(table.first_utc);
    const double first_tt = tt_of_utc(line_utc(first_line));
    const double last_tt = tt_of_utc(line_utc(first_line + out.size() - 1));
    const bool date = table.frame == Frame::astrometric_date;
    const bool apparent = table.frame == Frame::apparent;

    Grid<BarycentreNode> barycentre{origin, barycentre_node_days, 0, {}};
    barycentre.fill(first_tt, last_tt, [&](double tt) {
        double heliocentric[2][3], barycentric[2][3];
        eraEpv00(ERFA_DJM0, tt - ERFA_DJM0, heliocentric, barycentric);
        const State moon = moon_at(tt);
        BarycentreNode node{};
        node.barycentre = {vector_of(heliocentric[0]) + moon_share * moon.position,
                           vector_of(heliocentric[1]) + moon_share * moon.velocity};
        node.barycentric_velocity = vector_of(barycentric[1]) + moon_share * moon.velocity;
        if (date) eraPmat06(ERFA_DJM0, tt - ERFA_DJM0, node.rotation.m);
        return node;
    });
    Grid<MoonNode> moon{origin, moon_node_days, 0, {}};
    moon.fill(first_tt, last_tt, [](double tt) { return MoonNode{moon_at(tt)}; });
    // The true equator's rotation from nodes while they are fewer than the lines, exact at
    // every line beyond.
    const bool nutation_nodes = apparent && table.step_days < apparent_node_days;
    Grid<RotationNode> nutation{origin, apparent_node_days, 0, {}};
    if (nutation_nodes) {
        nutation.fill(first_tt, last_tt, [](double tt) {
            RotationNode node{};
            detail::true_equator_rotation(tt, node.rotation.m);
            return node;
        });
    }

    for (std::size_t k = 0; k < out.size(); ++k) {
        Instant& at = out[k];
        at = Instant{};
        at.utc = line_utc(first_line + k);
        at.tt = tt_of_utc(at.utc);
        at.frame = table.frame;
        double weight[lagrange_points];
        const BarycentreNode* b = barycentre.at(at.tt, weight);
        for (int m = 0; m < lagrange_points; ++m) {
            at.earth.position = sum(at.earth.position, weight[m], b[m].barycentre.position);
            at.earth.velocity = sum(at.earth.velocity, weight[m], b[m].barycentre.velocity);
            at.earth_barycentric_velocity =
                sum(at.earth_barycentric_velocity, weight[m], b[m].barycentric_velocity);
            if (date) add(at.rotation, weight[m], b[m].rotation);
        }
        // The Earth stands the Moon's share of the Moon's vector from the barycentre, away
        // from the Moon.
        const MoonNode* n = moon.at(at.tt, weight);
        for (int m = 0; m < lagrange_points; ++m) {
            at.moon.position = sum(at.moon.position, weight[m], n[m].moon.position);
            at.moon.velocity = sum(at.moon.velocity, weight[m], n[m].moon.velocity);
        }
        at.earth.position = sum(at.earth.position, -moon_share, at.moon.position);
        at.earth.velocity = sum(at.earth.velocity, -moon_share, at.moon.velocity);
        at.earth_barycentric_velocity =
            sum(at.earth_barycentric_velocity, -moon_share, at.moon.velocity);
        if (nutation_nodes) {
            const RotationNode* r = nutation.at(at.tt, weight);
            for (int m = 0; m < lagrange_points; ++m) add(at.rotation, weight[m], r[m].rotation);
        } else if (apparent) {
            detail::true_equator_rotation(at.tt, at.rotation.m);
        } else if (!date) {
            eraIr(at.rotation.m);
        }
    }
}

Place place(const Conic& body, const Instant& at, LightTime light) {
    // Light-time by Newton's method on tau - |body(t - tau) - Earth(t)| / c from tau = 0.
    // The light crosses barycentric space: the Sun, the elements' origin, was where it stood
    // tau earlier, tau times its barycentric velocity back (which would otherwise turn every
    // place by up to 0.01", the Sun's 13 m/s against the speed of light).
    const Vector sun_velocity = at.earth_barycentric_velocity - at.earth.velocity;
    double tau = 0.0;
    OnConic on = on_conic(body, at.tt);
    Vector geocentric = on.state.position - at.earth.position;
    if (light == LightTime::included) {
        for (int k = 0; k < light_time_iteration_cap; ++k) {
            // The residual tau - d / c over its slope 1 + (rho . v) / (d c), as one quotient.
            const double distance = norm(geocentric);
            const double step = (tau * light_speed - distance) * distance /
                                (distance * light_speed +
                                 dot(geocentric, on.state.velocity - sun_velocity));
            tau -= step;
            if (std::fabs(step) <= light_time_linear_step) {
                // The body a step along its velocity: what that leaves, half the step squared
                // times the Sun's pull, is below a centimetre even at a sungrazer's perihelion.
                on.state.position = on.state.position + step * on.state.velocity;
                on.tt += step;
                geocentric = on.state.position - at.earth.position - tau * sun_velocity;
                break;
            }
            on = on_conic(body, at.tt - tau, on);
            geocentric = on.state.position - at.earth.position - tau * sun_velocity;
        }
    }
    Place out{};
    out.geocentric = geocentric;
    out.light_time = tau;
    out.body = on.state;
    out.earth_distance = norm(geocentric);
    out.sun_distance = norm(on.state.position);
    out.earth_sun_distance = norm(at.earth.position);
    out.elongation = angle_between(geocentric, -1.0 * at.earth.position);
    out.phase_angle = angle_between(-1.0 * on.state.position, -1.0 * geocentric);

    Vector direction = (1.0 / out.earth_distance) * geocentric;
    if (at.frame == Frame::apparent) {
        // The annual aberration: the Earth's barycentric velocity in units of c.
        const Vector v = (1.0 / light_speed) * at.earth_barycentric_velocity;
        double natural[3] = {direction.x, direction.y, direction.z};
        double velocity[3] = {v.x, v.y, v.z};
        double proper[3];
        eraAb(natural, velocity, out.earth_sun_distance, std::sqrt(1.0 - dot(v, v)), proper);
        direction = vector_of(proper);
    }
    if (at.frame != Frame::astrometric_j2000) direction = rotate(at.rotation, direction);
    const double ra = std::atan2(direction.y, direction.x) * ERFA_DR2D / 15.0;
    out.right_ascension = ra < 0.0 ? ra + 24.0 : ra;
    out.declination =
        std::atan2(direction.z, std::sqrt(direction.x * direction.x + direction.y * direction.y)) *
        ERFA_DR2D;
    return out;
}

void places(std::span<const Conic> bodies, const Instant& at, std::span<Place> out,
            LightTime light) {
    for (std::size_t k = 0; k < bodies.size() && k < out.size(); ++k) out[k] = place(bodies[k], at, light);
}

void places(const Conic& body, std::span<const Instant> at, std::span<Place> out,
            LightTime light) {
    for (std::size_t k = 0; k < at.size() && k < out.size(); ++k) out[k] = place(body, at[k], light);
}

}  // namespace astro::precise
