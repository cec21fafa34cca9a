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

// The rotation along a table from six nodes, two before a line's interval and four from its
// start: the nutation's terms of 14 and 9 days leave a cubic through four nodes a day apart
// 0.5 mas off, a quintic some 0.05 mas.
constexpr int lagrange_points = 6;
constexpr int lagrange_before = 2;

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

}  // namespace

Instant instant_at(double utc, Frame frame) {
    Instant at{};
    at.utc = utc;
    at.tt = tt_of_utc(utc);
    at.frame = frame;
    double heliocentric[2][3], barycentric[2][3];
    // The warning outside 1900-2100 is the caller's to give: the series still serves there.
    eraEpv00(ERFA_DJM0, at.tt - ERFA_DJM0, heliocentric, barycentric);
    at.earth = {vector_of(heliocentric[0]), vector_of(heliocentric[1])};
    at.earth_barycentric_velocity = vector_of(barycentric[1]);
    switch (frame) {
    case Frame::astrometric_j2000: eraIr(at.rotation.m); break;
    case Frame::astrometric_date: eraPmat06(ERFA_DJM0, at.tt - ERFA_DJM0, at.rotation.m); break;
    case Frame::apparent: eraPnm06a(ERFA_DJM0, at.tt - ERFA_DJM0, at.rotation.m); break;
    }
    return at;
}

void instants_along(const Table& table, std::size_t first_line, std::span<Instant> out) {
    if (out.empty()) return;
    const auto line_utc = [&](long long line) {
        return table.first_utc + static_cast<double>(line) * table.step_days;
    };
    const long long every =
        table.step_days >= table_node_days
            ? 1
            : static_cast<long long>(std::floor(table_node_days / table.step_days));
    const auto first = static_cast<long long>(first_line);
    const auto last = first + static_cast<long long>(out.size()) - 1;
    // Nodes j - 2 .. j + 3 around each line's interval j .. j + 1.
    const long long first_node = first / every - lagrange_before;
    const long long last_node = last / every + lagrange_points - lagrange_before - 1;
    std::vector<Instant> nodes;
    nodes.reserve(static_cast<std::size_t>(last_node - first_node + 1));
    for (long long j = first_node; j <= last_node; ++j) {
        nodes.push_back(instant_at(line_utc(j * every), table.frame));
    }
    for (long long line = first; line <= last; ++line) {
        Instant& at = out[static_cast<std::size_t>(line - first)];
        const long long j = line / every;
        const Instant* node = &nodes[static_cast<std::size_t>(j - first_node)];
        if (line % every == 0) {
            at = *node;
            continue;
        }
        at.utc = line_utc(line);
        at.tt = tt_of_utc(at.utc);
        at.frame = table.frame;
        // The Earth: the cubic of Hermite through the positions and velocities of nodes j and
        // j + 1, its derivative the velocity.
        const State& e0 = node[0].earth;
        const State& e1 = node[1].earth;
        const double h = node[1].tt - node[0].tt;
        const double s = (at.tt - node[0].tt) / h;
        const double s2 = s * s, s3 = s2 * s;
        const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0, h10 = s3 - 2.0 * s2 + s;
        const double h01 = -2.0 * s3 + 3.0 * s2, h11 = s3 - s2;
        const double d00 = (6.0 * s2 - 6.0 * s) / h, d10 = 3.0 * s2 - 4.0 * s + 1.0;
        const double d01 = (-6.0 * s2 + 6.0 * s) / h, d11 = 3.0 * s2 - 2.0 * s;
        at.earth.position = h00 * e0.position + (h10 * h) * e0.velocity + h01 * e1.position +
                            (h11 * h) * e1.velocity;
        at.earth.velocity =
            d00 * e0.position + d10 * e0.velocity + d01 * e1.position + d11 * e1.velocity;
        // What has no derivative at the nodes, by the polynomial of Lagrange through nodes
        // j - 2 .. j + 3: the rotation, and the Sun's barycentric velocity (Jupiter's pull,
        // over twelve years), which with the Earth's heliocentric one gives its barycentric.
        const Instant* around = node - lagrange_before;
        double weight[lagrange_points];
        for (int m = 0; m < lagrange_points; ++m) {
            weight[m] = 1.0;
            for (int n = 0; n < lagrange_points; ++n) {
                if (n != m) weight[m] *= (at.tt - around[n].tt) / (around[m].tt - around[n].tt);
            }
        }
        Vector sun_velocity{0.0, 0.0, 0.0};
        for (int m = 0; m < lagrange_points; ++m) {
            const Instant& nm = around[m];
            sun_velocity = sun_velocity +
                           weight[m] * (nm.earth_barycentric_velocity - nm.earth.velocity);
        }
        at.earth_barycentric_velocity = at.earth.velocity + sun_velocity;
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
    // Light-time by Newton's method on tau - |body(t - tau) - Earth(t)| / c from tau = 0,
    // the body's velocity giving the derivative: the second evaluation is good to about
    // (v / c)^2 of the light-time.
    double tau = 0.0;
    State seen = heliocentric(body, at.tt);
    Vector geocentric = seen.position - at.earth.position;
    if (light == LightTime::included) {
        for (int k = 0; k < light_time_iteration_cap; ++k) {
            const double distance = norm(geocentric);
            const double residual = tau - distance / light_speed;
            const double slope = 1.0 + dot(geocentric, seen.velocity) / (distance * light_speed);
            const double step = residual / slope;
            if (std::fabs(step) <= light_time_tolerance) break;
            tau -= step;
            seen = heliocentric(body, at.tt - tau);
            geocentric = seen.position - at.earth.position;
        }
    }
    Place out{};
    out.geocentric = geocentric;
    out.light_time = tau;
    out.earth_distance = norm(geocentric);
    out.sun_distance = norm(seen.position);
    out.earth_sun_distance = norm(at.earth.position);
    out.elongation = angle_between(geocentric, -1.0 * at.earth.position);
    out.phase_angle = angle_between(-1.0 * seen.position, -1.0 * geocentric);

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
