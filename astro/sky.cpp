// The precise model's places: the Earth and the frame of an instant from ERFA, their
// interpolation along a table, light-time, aberration and the angles of the place.
#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <vector>

#include "astro/precise.hpp"

namespace astro::precise {
namespace {

constexpr double light_speed = ERFA_DC;  // AU per day

// Along a table every quantity comes from the polynomial of Lagrange through the eight
// nodes about a line (of degree 7). Its error goes as the eighth power of the node spacing
// times the fastest term's frequency: for the Earth the Moon's monthly pull (4,700 km), for
// the rotation the nutation's terms of 14, 9 and 5.6 days.
constexpr int lagrange_points = 8;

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

// The exact instant at tt (JD, TT) for utc (JD, UTC).
Instant exact_instant(double utc, double tt, Frame frame) {
    Instant at{};
    at.utc = utc;
    at.tt = tt;
    at.frame = frame;
    double heliocentric[2][3], barycentric[2][3];
    // The warning outside 1900-2100 is the caller's to give: the series still serves there.
    eraEpv00(ERFA_DJM0, tt - ERFA_DJM0, heliocentric, barycentric);
    at.earth = {vector_of(heliocentric[0]), vector_of(heliocentric[1])};
    at.earth_barycentric_velocity = vector_of(barycentric[1]);
    switch (frame) {
    case Frame::astrometric_j2000: eraIr(at.rotation.m); break;
    case Frame::astrometric_date: eraPmat06(ERFA_DJM0, tt - ERFA_DJM0, at.rotation.m); break;
    case Frame::apparent: eraPnm06a(ERFA_DJM0, tt - ERFA_DJM0, at.rotation.m); break;
    }
    return at;
}

}  // namespace

Instant instant_at(double utc, Frame frame) { return exact_instant(utc, tt_of_utc(utc), frame); }

double table_node_days(Frame frame) {
    return frame == Frame::apparent ? apparent_node_days : earth_node_days;
}

void instants_along(const Table& table, std::size_t first_line, std::span<Instant> out) {
    if (out.empty()) return;
    const auto line_utc = [&](std::size_t line) {
        return table.first_utc + static_cast<double>(line) * table.step_days;
    };
    const double spacing = table_node_days(table.frame);
    if (table.step_days >= spacing) {
        for (std::size_t k = 0; k < out.size(); ++k) out[k] = instant_at(line_utc(first_line + k), table.frame);
        return;
    }
    // The nodes of the whole table lie every `spacing` days of TT from its first line; a line
    // takes the eight about it, four on either side.
    const double first_tt = tt_of_utc(table.first_utc);
    const auto node_below = [&](double tt) {
        return static_cast<long long>(std::floor((tt - first_tt) / spacing));
    };
    const double block_first_tt = tt_of_utc(line_utc(first_line));
    const double block_last_tt = tt_of_utc(line_utc(first_line + out.size() - 1));
    const long long first_node = node_below(block_first_tt) - (lagrange_points / 2 - 1);
    const long long last_node = node_below(block_last_tt) + lagrange_points / 2;
    std::vector<Instant> nodes;
    nodes.reserve(static_cast<std::size_t>(last_node - first_node + 1));
    for (long long j = first_node; j <= last_node; ++j) {
        const double tt = first_tt + static_cast<double>(j) * spacing;
        nodes.push_back(exact_instant(tt, tt, table.frame));
    }
    for (std::size_t k = 0; k < out.size(); ++k) {
        Instant& at = out[k];
        at.utc = line_utc(first_line + k);
        at.tt = tt_of_utc(at.utc);
        at.frame = table.frame;
        const long long j = node_below(at.tt) - (lagrange_points / 2 - 1);
        const Instant* around = &nodes[static_cast<std::size_t>(j - first_node)];
        double weight[lagrange_points];
        for (int m = 0; m < lagrange_points; ++m) {
            weight[m] = 1.0;
            for (int n = 0; n < lagrange_points; ++n) {
                if (n != m) weight[m] *= (at.tt - around[n].tt) / (around[m].tt - around[n].tt);
            }
        }
        at.earth = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
        at.earth_barycentric_velocity = {0.0, 0.0, 0.0};
        for (int m = 0; m < lagrange_points; ++m) {
            at.earth.position = at.earth.position + weight[m] * around[m].earth.position;
            at.earth.velocity = at.earth.velocity + weight[m] * around[m].earth.velocity;
            at.earth_barycentric_velocity =
                at.earth_barycentric_velocity + weight[m] * around[m].earth_barycentric_velocity;
        }
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                double sum = 0.0;
                for (int m = 0; m < lagrange_points; ++m) sum += weight[m] * around[m].rotation.m[r][c];
                at.rotation.m[r][c] = sum;
            }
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
            const double distance = norm(geocentric);
            const double residual = tau - distance / light_speed;
            const double slope = 1.0 + dot(geocentric, on.state.velocity - sun_velocity) /
                                           (distance * light_speed);
            const double step = residual / slope;
            if (std::fabs(step) <= light_time_tolerance) break;
            tau -= step;
            on = on_conic(body, at.tt - tau, on);
            geocentric = on.state.position - at.earth.position - tau * sun_velocity;
        }
    }
    Place out{};
    out.geocentric = geocentric;
    out.light_time = tau;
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
