// The precise model's motion: an orbit of the J2000 ecliptic turned into unit vectors of the
// equator, and the position and velocity on it, by Kepler's equation for a minor planet's
// ellipse and by the universal variable for a comet's conic of any eccentricity.
#include <cmath>
#include <limits>
#include <numbers>

#include "astro/precise.hpp"

namespace astro::precise {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180.0;
constexpr double epsilon = std::numeric_limits<double>::epsilon();
constexpr double mu = gaussian_k * gaussian_k;  // AU^3 per day^2

// The unit vectors p (to perihelion) and q (to true anomaly 90 degrees) of an orbit with
// argument of perihelion w, node n and inclination i (degrees), in the ecliptic of J2000 and
// then turned about the equinox by the obliquity into the equator.
void orient(Conic& conic, double w, double n, double i) {
    const double cw = std::cos(w * degree), sw = std::sin(w * degree);
    const double cn = std::cos(n * degree), sn = std::sin(n * degree);
    const double ci = std::cos(i * degree), si = std::sin(i * degree);
    const Vector p{cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si};
    const Vector q{-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si};
    const double obliquity = j2000_obliquity_arcsec / 3600.0 * degree;
    const double ce = std::cos(obliquity), se = std::sin(obliquity);
    conic.p = {p.x, p.y * ce - p.z * se, p.y * se + p.z * ce};
    conic.q = {q.x, q.y * ce - q.z * se, q.y * se + q.z * ce};
}

// 1 - cos x without the cancellation of a small x: sin^2 x / (1 + cos x) while cos x > 0.
double one_minus_cos(double sine, double cosine) {
    return cosine > 0.0 ? sine * sine / (1.0 + cosine) : 1.0 - cosine;
}

// 1 / n!, for the series below, formed at compile time.
constexpr double inverse_factorial(int n) {
    double f = 1.0;
    for (int k = 2; k <= n; ++k) f *= k;
    return 1.0 / f;
}

// The series sum_k (-z)^k / (2k + first)! for k = 0 .. terms - 1, by Horner's rule.
template <int first, int terms>
double alternating_series(double z) {
    double sum = 0.0;
    for (int k = terms - 1; k >= 0; --k) sum = inverse_factorial(2 * k + first) - z * sum;
    return sum;
}

// x - sin x, by its series x^3 (1/3! - x^2/5! + ...) where the difference loses digits
// (|x| < 1: the terms fall below the last bit of x^3 / 6 by the ninth).
double x_minus_sin(double x, double sine) {
    if (std::fabs(x) >= 1.0) return x - sine;
    const double x2 = x * x;
    return x * x2 * alternating_series<3, 9>(x2);
}

// Beyond this argument sinh and cosh are near their overflow (710): a hyperbola's
// universal anomaly is not started there.
constexpr double largest_exponent = 600.0;

// A step of the root finders is below the last bits of the value it corrects.
bool converged(double step, double value) {
    return std::fabs(step) <= 4.0 * epsilon * std::fabs(value);
}

}  // namespace

Conic conic_of(const MinorPlanetElements& elements) {
    Conic conic{};
    conic.comet = false;
    orient(conic, elements.arg_perihelion, elements.ascending_node, elements.inclination);
    conic.time_tt = elements.epoch_tt;
    conic.eccentricity = elements.eccentricity;
    conic.mean_anomaly = elements.mean_anomaly * degree;
    conic.mean_motion = elements.mean_daily_motion * degree;
    conic.semi_major_axis = elements.semi_major_axis;
    const double e = elements.eccentricity;
    conic.semi_minor_axis = elements.semi_major_axis * std::sqrt((1.0 - e) * (1.0 + e));
    return conic;
}

Conic conic_of(const CometElements& elements) {
    Conic conic{};
    conic.comet = true;
    orient(conic, elements.arg_perihelion, elements.ascending_node, elements.inclination);
    const double q = elements.perihelion_distance;
    const double e = elements.eccentricity;
    conic.time_tt = elements.perihelion_tt;
    conic.eccentricity = e;
    conic.perihelion_distance = q;
    // 1 - e is exact for the eccentricities near 1 where it matters (Sterbenz).
    conic.alpha = (1.0 - e) / q;
    conic.perihelion_speed = std::sqrt(mu * (1.0 + e) / q);
    conic.period = conic.alpha > 0.0 ? 2.0 * pi / (gaussian_k * std::pow(conic.alpha, 1.5)) : 0.0;
    return conic;
}

namespace {

// An eccentric anomaly with its sine and cosine, which the position takes too.
struct Eccentric {
    double anomaly;
    double sine;
    double cosine;
};

// Newton's method on Kepler's equation from a start.
Eccentric kepler_from(double m, double e, double anomaly) {
    const double one_minus_e = 1.0 - e;
    // Below e = 1/2 the slope 1 - e cos E is over 1/2 and the plain forms of the equation
    // leave the root within its last bits; above, near e = 1 and E = 0, the equation and its
    // slope are small differences, written as (1 - e) E + e (E - sin E) - M and (1 - e) +
    // e (1 - cos E) so that rounding does not take them over.
    const bool plain = e < 0.5;
    double s = std::sin(anomaly), c = std::cos(anomaly);
    for (int k = 0; k < kepler_iteration_cap; ++k) {
        const double f = plain ? anomaly - e * s - m
                               : one_minus_e * anomaly + e * x_minus_sin(anomaly, s) - m;
        const double slope = plain ? 1.0 - e * c : one_minus_e + e * one_minus_cos(s, c);
        const double step = f / slope;
        anomaly -= step;
        // What Newton's method leaves after a step is f'' / (2 f') times the square of the
        // error before it, which is within twice the step once the method converges, with
        // |f''| = e |sin| no more than e (|sin E| + 2 |step|) between the two: once that is
        // below the last bits of the anomaly, no further step could change it. The sine and
        // cosine then move by the step to first order, exact to step^2 / 2 when that is below
        // their last bits.
        const double left = 2.0 * e * (std::fabs(s) + 2.0 * std::fabs(step)) * step * step / slope;
        if (left <= epsilon * std::fabs(anomaly) || k + 1 == kepler_iteration_cap) {
            if (std::fabs(step) <= 1e-8) return {anomaly, s - c * step, c + s * step};
            return {anomaly, std::sin(anomaly), std::cos(anomaly)};
        }
        s = std::sin(anomaly);
        c = std::cos(anomaly);
    }
    return {anomaly, s, c};
}

// M in -pi..pi, where Danby's start E = M + 0.85 e sign(sin M) makes Newton's method
// converge for every e < 1.
Eccentric kepler_solved(double mean_anomaly, double e) {
    const double m = std::remainder(mean_anomaly, 2.0 * pi);
    if (m == 0.0) return {0.0, 0.0, 1.0};
    return kepler_from(m, e, m + (m < 0.0 ? -0.85 : 0.85) * e);
}

}  // namespace

double kepler_anomaly(double mean_anomaly, double e) {
    return kepler_solved(mean_anomaly, e).anomaly;
}

Stumpff stumpff(double z) {
    // The series C = sum (-z)^k / (2k + 2)!, S = sum (-z)^k / (2k + 3)! near 0, where the
    // closed forms cancel: for |z| < 1 the terms fall below the last bit by the twelfth.
    if (std::fabs(z) < 1.0) return {alternating_series<2, 12>(z), alternating_series<3, 12>(z)};
    if (z > 0.0) {
        const double x = std::sqrt(z);
        const double half = std::sin(0.5 * x);
        return {2.0 * half * half / z, (x - std::sin(x)) / (z * x)};
    }
    const double x = std::sqrt(-z);
    const double half = std::sinh(0.5 * x);
    return {2.0 * half * half / -z, (std::sinh(x) - x) / (-z * x)};
}

namespace {

// Laguerre and Conway's iteration with n = 5 on F = q chi + e chi^3 S - target,
// F' = r = q + e chi^2 C, F'' = e chi (1 - z S), from a start. On a hyperbola F' grows as
// the exponential of sqrt(-alpha) chi, and its square overflows long before F and F' do
// (from a start far out on a strong hyperbola of tiny perihelion): the step is then written
// in the ratios F / F' and F'' / F', which stay numbers. F' = r > 0.
double universal_from(double target, double q, double e, double alpha, double chi,
                      bool* converged_within_cap = nullptr) {
    constexpr double n = 5.0;
    if (converged_within_cap != nullptr) *converged_within_cap = false;
    for (int k = 0; k < universal_iteration_cap; ++k) {
        const double chi2 = chi * chi;
        const double z = alpha * chi2;
        const Stumpff st = stumpff(z);
        const double f = q * chi + e * chi2 * chi * st.s - target;
        const double f1 = q + e * chi2 * st.c;  // r > 0
        const double f2 = e * chi * (1.0 - z * st.s);
        const double root2 =
            std::sqrt(std::fabs((n - 1.0) * (n - 1.0) * f1 * f1 - n * (n - 1.0) * f * f2));
        double step = n * f / (f1 + root2);
        if (!std::isfinite(root2)) {
            const double ratio = f / f1;
            const double root = std::sqrt(
                std::fabs((n - 1.0) * (n - 1.0) - n * (n - 1.0) * ratio * (f2 / f1)));
            step = n * ratio / (1.0 + root);
        }
        chi -= step;
        if (converged(step, chi)) {
            if (converged_within_cap != nullptr) *converged_within_cap = true;
            break;
        }
    }
    return chi;
}

// The start of universal_anomaly for `target` (sqrt(mu) (t - T)): beyond the root or near it
// on its side, for any conic.
double universal_start(double target, double q, double e, double alpha) {
    // Start from |target| / q, beyond the root for every e (the term in e only adds), or
    // nearer from the root of the parabola's cubic q chi + e chi^3 / 6 = target (Cardano's
    // real root written as w - g / w, free of cancellation), and for a hyperbola no further
    // out than where its exponential branch alone reaches the target.
    double chi = std::fabs(target) / q;
    if (e > 0.0) {
        const double h = 3.0 * std::fabs(target) / e, g = 2.0 * q / e;
        const double w = std::cbrt(h + std::sqrt(h * h + g * g * g));
        chi = std::fmin(chi, w - g / w);
    }
    if (alpha < 0.0) {
        const double r = std::sqrt(-alpha);
        chi = std::fmin(chi, std::log(2.0 * std::fabs(target) * -alpha * r / e + 1.0) / r);
    }
    return std::copysign(chi, target);
}

}  // namespace

double universal_anomaly(double days, double q, double e, double alpha) {
    const double target = gaussian_k * days;  // sqrt(mu) (t - T), AU^1.5
    if (target == 0.0) return 0.0;
    return universal_from(target, q, e, alpha, universal_start(target, q, e, alpha));
}

namespace {

// A position and velocity in the plane of the orbit, along p and q, and the anomaly's rate.
struct InPlane {
    double x, y, vx, vy;
    double rate;  // d anomaly / dt
};

OnConic placed(const Conic& conic, double tt, double argument, double anomaly,
               const InPlane& at) {
    const Vector& p = conic.p;
    const Vector& q = conic.q;
    return {{{at.x * p.x + at.y * q.x, at.x * p.y + at.y * q.y, at.x * p.z + at.y * q.z},
             {at.vx * p.x + at.vy * q.x, at.vx * p.y + at.vy * q.y, at.vx * p.z + at.vy * q.z}},
            tt, argument, anomaly, at.rate};
}

// A minor planet's position at mean anomaly m from the eccentric anomaly that solves it.
OnConic on_ellipse(const Conic& conic, double tt, double m, const Eccentric& solved) {
    const double e = conic.eccentricity;
    const double s = solved.sine, c = solved.cosine;
    const double a = conic.semi_major_axis;
    // cos E - e = (1 - e) - (1 - cos E), and r = a ((1 - e) + e (1 - cos E)).
    const double versine = one_minus_cos(s, c);
    const double rate = conic.mean_motion / ((1.0 - e) + e * versine);
    return placed(conic, tt, m, solved.anomaly,
                  {a * ((1.0 - e) - versine), conic.semi_minor_axis * s, -a * s * rate,
                   conic.semi_minor_axis * c * rate, rate});
}

// A comet's position `days` from perihelion from the universal anomaly chi that solves it.
OnConic on_universal(const Conic& conic, double tt, double days, double chi) {
    const double e = conic.eccentricity;
    const double q = conic.perihelion_distance;
    const double chi2 = chi * chi;
    const Stumpff st = stumpff(conic.alpha * chi2);
    // From perihelion (r0 = q along p, v0 along q, r0.v0 = 0) by the f and g functions.
    const double r = q + e * chi2 * st.c;
    return placed(conic, tt, days, chi,
                  {q - chi2 * st.c,
                   conic.perihelion_speed * (days - chi2 * chi * st.s / gaussian_k),
                   -gaussian_k * chi * (1.0 - conic.alpha * chi2 * st.s) / r,
                   conic.perihelion_speed * (1.0 - chi2 * st.c / r), gaussian_k / r});
}

}  // namespace

OnConic on_conic(const Conic& conic, double tt) {
    if (!conic.comet) {
        const double m = std::remainder(
            conic.mean_anomaly + conic.mean_motion * (tt - conic.time_tt), 2.0 * pi);
        return on_ellipse(conic, tt, m, kepler_solved(m, conic.eccentricity));
    }
    double days = tt - conic.time_tt;
    if (conic.period > 0.0) days = std::remainder(days, conic.period);
    return on_universal(conic, tt, days,
                        universal_anomaly(days, conic.perihelion_distance, conic.eccentricity,
                                          conic.alpha));
}

OnConic on_conic(const Conic& conic, double tt, const OnConic& near) {
    // The argument moves on from near's without a new reduction, so that near's anomaly,
    // carried by its rate, is a start on the same branch.
    const double dt = tt - near.tt;
    const double start = near.anomaly + near.rate * dt;
    if (!conic.comet) {
        const double m = near.argument + conic.mean_motion * dt;
        return on_ellipse(conic, tt, m, kepler_from(m, conic.eccentricity, start));
    }
    const double days = near.argument + dt;
    const double target = gaussian_k * days;
    double from = start;
    // On a hyperbola the carried start may lie far beyond the root: near the perihelion of a
    // strong hyperbola of tiny q the rate k / r is huge, and a light-time's start is carried
    // out where sinh(sqrt(-alpha) chi) overflows. The fresh start, beyond the root and never
    // past the exponential branch's reach, is taken instead there.
    if (conic.alpha < 0.0 && std::sqrt(-conic.alpha) * std::fabs(start) > largest_exponent) {
        from = universal_start(target, conic.perihelion_distance, conic.eccentricity, conic.alpha);
    }
    const double q = conic.perihelion_distance, e = conic.eccentricity;
    bool converged_within_cap = false;
    double chi = universal_from(target, q, e, conic.alpha, from, &converged_within_cap);
    // A step of the iteration from a carried start can still throw it out where the
    // hyperbola's functions overflow, or leave it short of the root at the cap: then from the
    // fresh start, as a first place is found.
    if (!converged_within_cap || !std::isfinite(chi)) {
        chi = universal_from(target, q, e, conic.alpha, universal_start(target, q, e, conic.alpha));
    }
    return on_universal(conic, tt, days, chi);
}

State heliocentric(const Conic& conic, double tt) { return on_conic(conic, tt).state; }

}  // namespace astro::precise
