// The perturbed model's ends: the state the elements give at their epoch, and the conic that
// osculates the integrated motion at an instant, which the precise model's place road takes.
#include <cmath>
#include <numbers>

#include "astro/perturbed.hpp"

namespace astro::perturbed {
namespace {

constexpr double k = precise::gaussian_k;
constexpr double mu = k * k;

Vector cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector scaled(const Vector& a, double f) { return {a.x * f, a.y * f, a.z * f}; }

}  // namespace

Start start_of(const Conic& conic, double epoch_tt) {
    return {epoch_tt, precise::heliocentric(conic, epoch_tt)};
}

Conic osculating(const State& state, double tt, bool comet) {
    const Vector& r = state.position;
    const Vector& v = state.velocity;
    const double radius = std::sqrt(dot(r, r));
    const Vector h = cross(r, v);
    const double h_size = std::sqrt(dot(h, h));
    // The eccentricity vector (v x h) / mu - r / |r|, towards perihelion.
    const Vector vh = cross(v, h);
    const Vector e_vector{vh.x / mu - r.x / radius, vh.y / mu - r.y / radius,
                          vh.z / mu - r.z / radius};
    const double e = std::sqrt(dot(e_vector, e_vector));
    const double alpha = 2.0 / radius - dot(v, v) / mu;  // 1 / a
    // p towards perihelion; on a circle (no perihelion) towards the body, which makes the
    // anomaly at tt zero.
    const Vector p = e > 0.0 ? scaled(e_vector, 1.0 / e) : scaled(r, 1.0 / radius);
    const Vector q = cross(scaled(h, 1.0 / h_size), p);
    const double x = dot(r, p), y = dot(r, q);
    const double perihelion = h_size * h_size / (mu * (1.0 + e));

    Conic conic{};
    conic.comet = comet || !(e < 1.0 && alpha > 0.0);
    conic.p = p;
    conic.q = q;
    conic.eccentricity = e;
    if (!conic.comet) {
        const double a = 1.0 / alpha;
        const double b = a * std::sqrt((1.0 - e) * (1.0 + e));
        conic.time_tt = tt;
        conic.mean_motion = k * alpha * std::sqrt(alpha);
        conic.semi_major_axis = a;
        conic.semi_minor_axis = b;
        const double anomaly = std::atan2(y / b, x / a + e);
        conic.mean_anomaly = anomaly - e * std::sin(anomaly);
        return conic;
    }
    // The universal anomaly chi of the state from perihelion (y = sqrt(q (1 + e)) sin(sqrt(alpha)
    // chi) / sqrt(alpha) on an ellipse, sinh on a hyperbola, sqrt(2 q) chi on a parabola), and
    // the time from perihelion by Kepler's equation in its universal form.
    const double along = y / std::sqrt(perihelion * (1.0 + e));
    double chi = along;
    if (alpha > 0.0) {
        const double root = std::sqrt(alpha);
        chi = std::atan2(along * root, x * alpha + e) / root;
    } else if (alpha < 0.0) {
        const double root = std::sqrt(-alpha);
        chi = std::asinh(along * root) / root;
    }
    const double chi2 = chi * chi;
    const precise::Stumpff st = precise::stumpff(alpha * chi2);
    const double days = (perihelion * chi + e * chi2 * chi * st.s) / k;
    conic.time_tt = tt - days;
    conic.perihelion_distance = perihelion;
    conic.alpha = alpha;
    conic.perihelion_speed = std::sqrt(mu * (1.0 + e) / perihelion);
    conic.period = alpha > 0.0 ? 2.0 * std::numbers::pi / (k * std::pow(alpha, 1.5)) : 0.0;
    return conic;
}

}  // namespace astro::perturbed
