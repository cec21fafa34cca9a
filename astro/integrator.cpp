// The perturbed model's integration: the planets at nodes, the forces on bodies held as
// structures of arrays, the steps of DOP853 shared by a catalogue's bodies on one grid or
// controlled for one body alone, and the quintic of Hermite between a step's ends.
#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "astro/jpl.hpp"
#include "astro/perturbed.hpp"
#include "astro/perturbed_engine.hpp"

namespace astro::perturbed {
namespace detail {

const double c[stages] = {0.0, 0.05260015195876773, 0.0789002279381516, 0.1183503419072274, 0.2816496580927726, 0.3333333333333333, 0.25, 0.3076923076923077, 0.6512820512820513, 0.6, 0.8571428571428571, 1.0};
const double a[stages][stages] = {
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.05260015195876773, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0197250569845379, 0.0591751709536137, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.02958758547680685, 0.0, 0.08876275643042054, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.2413651341592667, 0.0, -0.8845494793282861, 0.924834003261792, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.037037037037037035, 0.0, 0.0, 0.17082860872947386, 0.12546768756682242, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.037109375, 0.0, 0.0, 0.17025221101954405, 0.06021653898045596, -0.017578125, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.03709200011850479, 0.0, 0.0, 0.17038392571223998, 0.10726203044637328, -0.015319437748624402, 0.008273789163814023, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.6241109587160757, 0.0, 0.0, -3.3608926294469414, -0.868219346841726, 27.59209969944671, 20.154067550477894, -43.48988418106996, 0.0, 0.0, 0.0, 0.0},
    {0.47766253643826434, 0.0, 0.0, -2.4881146199716677, -0.590290826836843, 21.230051448181193, 15.279233632882423, -33.28821096898486, -0.020331201708508627, 0.0, 0.0, 0.0},
    {-0.9371424300859873, 0.0, 0.0, 5.186372428844064, 1.0914373489967295, -8.149787010746927, -18.52006565999696, 22.739487099350505, 2.4936055526796523, -3.0467644718982196, 0.0, 0.0},
    {2.273310147516538, 0.0, 0.0, -10.53449546673725, -2.0008720582248625, -17.9589318631188, 27.94888452941996, -2.8589982771350235, -8.87285693353063, 12.360567175794303, 0.6433927460157636, 0.0},
};
const double b[stages] = {0.054293734116568765, 0.0, 0.0, 0.0, 0.0, 4.450312892752409, 1.8915178993145003, -5.801203960010585, 0.3111643669578199, -0.1521609496625161, 0.20136540080403034, 0.04471061572777259};
const double e5[stages + 1] = {0.01312004499419488, 0.0, 0.0, 0.0, 0.0, -1.2251564463762044, -0.4957589496572502, 1.6643771824549864, -0.35032884874997366, 0.3341791187130175, 0.08192320648511571, -0.022355307863886294, 0.0};
const double e3[stages + 1] = {-0.18980075407240762, 0.0, 0.0, 0.0, 0.0, 4.450312892752409, 1.8915178993145003, -5.801203960010585, -0.4226823213237919, -0.1521609496625161, 0.20136540080403034, 0.02265179219836082, 0.0};

namespace {

// The loops along the bodies' arrays are compiled twice, for the processor's 4-wide vectors
// (AVX2) and for the baseline's 2-wide ones, and the one the processor has is taken when the
// program starts. Without fused multiply-adds (-ffp-contract=off) both give the same bits.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ORBEPH_WIDE __attribute__((target_clones("avx2", "default")))
#else
#define ORBEPH_WIDE
#endif

constexpr double mu = precise::gaussian_k * precise::gaussian_k;  // the Sun's GM, AU^3/day^2
constexpr double c2 = light_au_per_day * light_au_per_day;

double norm(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// 1 / prod_{n != m} (m - n) = (-1)^(points - 1 - m) / (m! (points - 1 - m)!), made at compile
// time.
struct InverseDenominators {
    double value[node_points];
    constexpr InverseDenominators() : value() {
        double factorial[node_points] = {1.0};
        for (int m = 1; m < node_points; ++m) factorial[m] = factorial[m - 1] * m;
        for (int m = 0; m < node_points; ++m) {
            const double d = factorial[m] * factorial[node_points - 1 - m];
            value[m] = ((node_points - 1 - m) % 2 == 0 ? 1.0 : -1.0) / d;
        }
    }
};
constexpr InverseDenominators inverse_denominators;
constexpr const double* inverse_denominator = inverse_denominators.value;

// The weights of the polynomial of Lagrange through nodes 0 .. node_points - 1 at s (in node
// spacings from the first): w_m = prod_{n != m} (s - n) / (m - n), from the products of the
// factors before and after m, so that s at a node takes no division by zero.
void lagrange_weights(double s, double w[node_points]) {
    double before[node_points], after[node_points];
    before[0] = 1.0;
    for (int m = 1; m < node_points; ++m) before[m] = before[m - 1] * (s - (m - 1));
    after[node_points - 1] = 1.0;
    for (int m = node_points - 2; m >= 0; --m) after[m] = after[m + 1] * (s - (m + 1));
    for (int m = 0; m < node_points; ++m) w[m] = before[m] * after[m] * inverse_denominator[m];
}

// The nodes about tt and their weights, the cache grown (or begun afresh, when it would hold
// more than most_nodes) to hold them; make(tt) computes a node.
template <class Node, class Make>
const Node* stencil(Nodes<Node>& cache, double tt, double w[node_points], Make make) {
    const double at = (tt - j2000_tt) / cache.spacing;
    const auto start = static_cast<long long>(std::floor(at)) - (node_points / 2 - 1);
    const long long end = start + node_points;  // one past the last
    const auto size = static_cast<long long>(cache.nodes.size());
    const auto node_tt = [&](long long j) { return j2000_tt + static_cast<double>(j) * cache.spacing; };
    if (start < cache.first || end > cache.first + size) {
        // Grown by a margin, so that a span taken step by step costs one growth in many.
        constexpr long long margin = 64;
        long long lo = std::min(start, cache.first), hi = std::max(end, cache.first + size);
        if (size == 0 || static_cast<std::size_t>(hi - lo) > most_nodes) {
            lo = start - margin;
            hi = end + margin;
            cache.nodes.clear();
            cache.first = lo;
            for (long long j = lo; j < hi; ++j) cache.nodes.push_back(make(node_tt(j)));
        } else {
            if (start < cache.first) {
                lo = std::max(start - margin, cache.first - static_cast<long long>(most_nodes) + size);
                lo = std::min(lo, start);
                std::vector<Node> front;
                for (long long j = lo; j < cache.first; ++j) front.push_back(make(node_tt(j)));
                cache.nodes.insert(cache.nodes.begin(), front.begin(), front.end());
                cache.first = lo;
            }
            const long long have = cache.first + static_cast<long long>(cache.nodes.size());
            if (end > have) {
                hi = std::max(end, std::min(end + margin, cache.first + static_cast<long long>(most_nodes)));
                for (long long j = have; j < hi; ++j) cache.nodes.push_back(make(node_tt(j)));
            }
        }
    }
    lagrange_weights(at - static_cast<double>(start), w);
    return &cache.nodes[static_cast<std::size_t>(start - cache.first)];
}

// The planets at a node: from JPL's ephemeris where the integrator was given one that
// covers the instant (TT taken for its TDB: they differ by 1.7 ms at most, in which the
// fastest planet moves 0.1 km), else from ERFA's eraPlan94 (Mercury to Neptune within about
// 1", the outer planets worse) with eraEpv00 and eraMoon98 for the Earth and the Moon. A
// span that crosses the ephemeris's ends is carried by nodes of both near them.
PlanetNode planet_node(const jpl::Ephemeris* de, double tt) {
    PlanetNode node{};
    for (int j = 0; j < planet_count; ++j) {
        if (de != nullptr && de->covers(tt)) {
            node.r[j] = de->heliocentric_au(static_cast<jpl::Series>(j), tt);
            continue;
        }
        double pv[2][3];
        eraPlan94(tt, 0.0, j + 1, pv);
        node.r[j] = {pv[0][0], pv[0][1], pv[0][2]};
    }
    return node;
}

EarthNode earth_node(const jpl::Ephemeris* de, double tt) {
    if (de != nullptr && de->covers(tt)) {
        return {de->earth_heliocentric_au(tt), de->moon_geocentric_au(tt)};
    }
    double heliocentric[2][3], barycentric[2][3], moon[2][3];
    eraEpv00(tt, 0.0, heliocentric, barycentric);
    eraMoon98(tt, 0.0, moon);
    return {{heliocentric[0][0], heliocentric[0][1], heliocentric[0][2]},
            {moon[0][0], moon[0][1], moon[0][2]}};
}

Vector interpolated(const Vector* first, std::size_t stride_bytes, const double w[node_points]) {
    Vector v{0.0, 0.0, 0.0};
    const char* p = reinterpret_cast<const char*>(first);
    for (int m = 0; m < node_points; ++m) {
        const Vector& node = *reinterpret_cast<const Vector*>(p + m * stride_bytes);
        v.x += w[m] * node.x;
        v.y += w[m] * node.y;
        v.z += w[m] * node.z;
    }
    return v;
}

Vector indirect(double gm, const Vector& r) {
    const double r2 = r.x * r.x + r.y * r.y + r.z * r.z;
    const double f = gm / (r2 * std::sqrt(r2));
    return {f * r.x, f * r.y, f * r.z};
}

}  // namespace
}  // namespace detail

using namespace detail;

Engine::Engine() : sun_gm(detail::mu) {
    for (int j = 0; j < planet_count; ++j) gm[j] = detail::mu / sun_over_planet[j];
}

Planets Engine::planets_at(double tt) {
    double w[node_points];
    const PlanetNode* first =
        stencil(planet_nodes, tt, w, [this](double t) { return planet_node(ephemeris.get(), t); });
    Planets p{};
    for (int j = 0; j < planet_count; ++j) {
        const Vector r = interpolated(&first->r[j], sizeof(PlanetNode), w);
        const Vector i = indirect(gm[j], r);
        p.x[j] = r.x, p.y[j] = r.y, p.z[j] = r.z;
        p.ix[j] = i.x, p.iy[j] = i.y, p.iz[j] = i.z;
    }
    return p;
}

EarthMoon Engine::earth_moon_at(double tt) {
    double w[node_points];
    const EarthNode* first =
        stencil(earth_nodes, tt, w, [this](double t) { return earth_node(ephemeris.get(), t); });
    EarthMoon em{};
    em.earth = interpolated(&first->earth, sizeof(EarthNode), w);
    const Vector moon = interpolated(&first->moon, sizeof(EarthNode), w);
    em.moon = {em.earth.x + moon.x, em.earth.y + moon.y, em.earth.z + moon.z};
    const double gm_moon = gm[emb] / (1.0 + earth_over_moon);
    em.earth_indirect = indirect(gm[emb] - gm_moon, em.earth);
    em.moon_indirect = indirect(gm_moon, em.moon);
    return em;
}

const Grid& Engine::grid(double t0, double t1, int level) {
    for (const auto& g : grids) {
        if (g->t0 == t0 && g->t1 == t1 && g->level == level) return *g;
    }
    // Twice the levels: a catalogue's grids to one date, and room for a second date.
    constexpr std::size_t kept = 2 * (shared_levels + 1);
    if (grids.size() >= kept) grids.pop_back();
    auto g = std::make_unique<Grid>();
    g->t0 = t0;
    g->t1 = t1;
    g->level = level;
    const double longest = shared_step_days / static_cast<double>(1 << level);
    g->steps = std::max(1, static_cast<int>(std::ceil(std::fabs(t1 - t0) / longest)));
    const double h = (t1 - t0) / g->steps;
    g->planets.reserve(static_cast<std::size_t>(g->steps * stages + 1));
    for (int i = 0; i < g->steps; ++i) {
        const double t = t0 + i * h;
        for (int s = 0; s < stages; ++s) g->planets.push_back(planets_at(t + c[s] * h));
    }
    g->planets.push_back(planets_at(t1));
    grids.insert(grids.begin(), std::move(g));
    return *grids.front();
}

namespace {

// The pull of one body of mass gm at (x, y, z), less the Sun's acceleration towards it
// (ix, iy, iz: the indirect term), added to n bodies' accelerations. Apart, with restricted
// pointers, so that the compiler vectorises it across the bodies.
ORBEPH_WIDE void add_pull(std::size_t n, const double* __restrict px, const double* __restrict py,
              const double* __restrict pz, double* __restrict ax, double* __restrict ay,
              double* __restrict az, double gm, double x, double y, double z, double ix,
              double iy, double iz) {
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = x - px[i], dy = y - py[i], dz = z - pz[i];
        const double d2 = dx * dx + dy * dy + dz * dz;
        const double f = gm / (d2 * std::sqrt(d2));
        ax[i] += f * dx - ix;
        ay[i] += f * dy - iy;
        az[i] += f * dz - iz;
    }
}

// The Sun's pull with its relativistic term, the Schwarzschild field to first order in 1/c^2,
// heliocentric: -GM r / r^3 + GM / (c^2 r^3) ((4 GM / r - v^2) r + 4 (r.v) v).
ORBEPH_WIDE void sun_pull(std::size_t n, const double* __restrict px, const double* __restrict py,
              const double* __restrict pz, const double* __restrict vx,
              const double* __restrict vy, const double* __restrict vz, double* __restrict ax,
              double* __restrict ay, double* __restrict az, double gm_sun, double gr) {
    for (std::size_t i = 0; i < n; ++i) {
        const double r2 = px[i] * px[i] + py[i] * py[i] + pz[i] * pz[i];
        const double r = std::sqrt(r2);
        const double f = gm_sun / (r2 * r);
        const double v2 = vx[i] * vx[i] + vy[i] * vy[i] + vz[i] * vz[i];
        const double rv = px[i] * vx[i] + py[i] * vy[i] + pz[i] * vz[i];
        const double g = gr * f / c2;
        const double radial = g * (4.0 * gm_sun / r - v2) - f;
        const double along = 4.0 * g * rv;
        ax[i] = radial * px[i] + along * vx[i];
        ay[i] = radial * py[i] + along * vy[i];
        az[i] = radial * pz[i] + along * vz[i];
    }
}

// The derivatives of n states (structure of arrays: y[q * n + i], q = x, y, z, vx, vy, vz)
// into k (the same layout): the velocities, and the accelerations of the Sun (with its
// relativistic term) and the planets. With `split`, the Earth-Moon barycentre's pull is the
// Earth's and the Moon's apart. near[i] is set for a body within earth_moon_split_au of the
// barycentre.
void forces(const Engine& e, std::size_t n, const double* y, const Planets& p,
            const EarthMoon* split, double* k, std::uint8_t* near) {
    const double* px = y;
    const double* py = y + n;
    const double* pz = y + 2 * n;
    std::copy(y + 3 * n, y + 6 * n, k);
    double* ax = k + 3 * n;
    double* ay = k + 4 * n;
    double* az = k + 5 * n;
    sun_pull(n, px, py, pz, y + 3 * n, y + 4 * n, y + 5 * n, ax, ay, az, e.sun_gm,
             e.relativity ? 1.0 : 0.0);
    for (int j = 0; j < planet_count; ++j) {
        if (e.gm[j] == 0.0) continue;
        if (j == emb && split != nullptr) {
            const double gm_moon = e.gm[emb] / (1.0 + earth_over_moon);
            add_pull(n, px, py, pz, ax, ay, az, e.gm[emb] - gm_moon, split->earth.x,
                     split->earth.y, split->earth.z, split->earth_indirect.x,
                     split->earth_indirect.y, split->earth_indirect.z);
            add_pull(n, px, py, pz, ax, ay, az, gm_moon, split->moon.x, split->moon.y,
                     split->moon.z, split->moon_indirect.x, split->moon_indirect.y,
                     split->moon_indirect.z);
            continue;
        }
        add_pull(n, px, py, pz, ax, ay, az, e.gm[j], p.x[j], p.y[j], p.z[j], p.ix[j], p.iy[j],
                 p.iz[j]);
    }
    constexpr double split2 = earth_moon_split_au * earth_moon_split_au;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = p.x[emb] - px[i], dy = p.y[emb] - py[i], dz = p.z[emb] - pz[i];
        near[i] |= dx * dx + dy * dy + dz * dz < split2;
    }
}

// One step of DOP853 of n bodies from y (k[0 .. 6n) its derivatives) by h: the stages into
// k (13 blocks of 6n, the last the derivatives at the end), the new states into y1.
// force(stage, state, derivatives) evaluates a stage (stage 12: the end).
// out[q] = sum_j w[j] k[j * m + q] for q < m over the stages j < count whose weight is not
// zero, by stage, so that each pass runs along the bodies' arrays.
ORBEPH_WIDE void combine(std::size_t m, const double* w, int count, const double* k, double* out) {
    std::fill(out, out + m, 0.0);
    for (int j = 0; j < count; ++j) {
        if (w[j] == 0.0) continue;
        const double wj = w[j];
        const double* kj = k + static_cast<std::size_t>(j) * m;
        for (std::size_t q = 0; q < m; ++q) out[q] += wj * kj[q];
    }
}

// One step of DOP853 of n bodies from y (k[0 .. 6n) its derivatives) by h: the stages into
// k (13 blocks of 6n, the last the derivatives at the end), the new states into y1.
// force(stage, state, derivatives) evaluates a stage (stage 12: the end).
template <class Force>
void dop853_step(std::size_t n, double h, const double* y, double* k, double* s, double* y1,
                 Force&& force) {
    const std::size_t m = 6 * n;
    for (int st = 1; st < stages; ++st) {
        combine(m, a[st], st, k, s);
        for (std::size_t q = 0; q < m; ++q) s[q] = y[q] + h * s[q];
        force(st, s, k + st * m);
    }
    combine(m, b, stages, k, y1);
    for (std::size_t q = 0; q < m; ++q) y1[q] = y[q] + h * y1[q];
    force(stages, y1, k + stages * m);
}

// Each body's error of the step against the tolerance (step_tolerance times the size of its
// position and of its velocity), as Hairer's DOP853 measures it: the 5th-order estimate
// tempered by the 3rd-order one, into error[i] where larger than what it holds. Above 1 the
// step fails; so does a state that is no number. err5 and err3: room for 6n each.
void step_errors(std::size_t n, double h, const double* y, const double* y1, const double* k,
                 double* err5, double* err3, double* error) {
    const std::size_t m = 6 * n;
    combine(m, e5, stages + 1, k, err5);
    combine(m, e3, stages + 1, k, err3);
    const auto size2 = [n](const double* v, std::size_t i) {
        return v[i] * v[i] + v[n + i] * v[n + i] + v[2 * n + i] * v[2 * n + i];
    };
    for (std::size_t i = 0; i < n; ++i) {
        const double r = std::sqrt(std::fmax(size2(y, i), size2(y1, i)));
        const double v = std::sqrt(std::fmax(size2(y + 3 * n, i), size2(y1 + 3 * n, i)));
        double sum5 = 0.0, sum3 = 0.0;
        for (int q = 0; q < 6; ++q) {
            const double scale = step_tolerance * (q < 3 ? r : v);
            const double a5 = err5[q * n + i] / scale, a3 = err3[q * n + i] / scale;
            sum5 += a5 * a5;
            sum3 += a3 * a3;
        }
        const double denominator = std::sqrt((sum5 + 0.01 * sum3) * 6.0);
        double e = denominator > 0.0 ? std::fabs(h) * sum5 / denominator : 0.0;
        if (!(e <= HUGE_VAL)) e = HUGE_VAL;  // no number
        error[i] = std::fmax(error[i], e);
    }
}

// The state of body i (of n) in a structure of arrays.
State state_of(std::size_t n, std::size_t i, const double* y) {
    return {{y[i], y[n + i], y[2 * n + i]}, {y[3 * n + i], y[4 * n + i], y[5 * n + i]}};
}
Vector acceleration_of(std::size_t n, std::size_t i, const double* k) {
    return {k[3 * n + i], k[4 * n + i], k[5 * n + i]};
}
void put(std::size_t n, std::size_t i, const State& state, double* y) {
    y[i] = state.position.x, y[n + i] = state.position.y, y[2 * n + i] = state.position.z;
    y[3 * n + i] = state.velocity.x, y[4 * n + i] = state.velocity.y, y[5 * n + i] = state.velocity.z;
}

// The derivatives of one body at tt, the Earth and the Moon apart when it is near them.
void own_force(Engine& e, double tt, const double* y, double* k) {
    const Planets p = e.planets_at(tt);
    const double dx = y[0] - p.x[emb], dy = y[1] - p.y[emb], dz = y[2] - p.z[emb];
    const bool near = dx * dx + dy * dy + dz * dz < earth_moon_split_au * earth_moon_split_au;
    std::uint8_t unused = 0;
    if (near) {
        const EarthMoon split = e.earth_moon_at(tt);
        forces(e, 1, y, p, &split, k, &unused);
    } else {
        forces(e, 1, y, p, nullptr, k, &unused);
    }
    ++e.evaluations;
}

// Steps that fail this far below the body's own time scale end the integration (a body
// falling into the Sun or a planet).
constexpr double shortest_step_days = 1e-7;
constexpr long most_steps = 2000000;

// One body from `from` to tt under its own step control; every step into arcs (with
// all_steps) or the last only. False when it cannot go on.
bool integrate_own(Engine& e, const Start& from, double tt, std::vector<Arc>& arcs,
                   bool all_steps) {
    double y[6], y1[6], s[6], k[(stages + 1) * 6], err5[6], err3[6];
    put(1, 0, from.state, y);
    double t = from.tt;
    own_force(e, t, y, k);
    const double direction = tt >= t ? 1.0 : -1.0;
    double h = 0.05 * norm(from.state.position) / norm(from.state.velocity);
    bool rejected = false;
    for (long steps = 0; t != tt; ++steps) {
        if (steps > most_steps || !(h >= shortest_step_days)) return false;
        // No longer than max_step_arc of the motion about the Sun, for the quintic between
        // the ends.
        const double r_now = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
        const double v_now = std::sqrt(y[3] * y[3] + y[4] * y[4] + y[5] * y[5]);
        h = std::fmin(h, max_step_arc * r_now / v_now);
        double step = direction * h;
        // The last step lands on tt; one a little short of it is stretched to it.
        if (std::fabs(tt - t) <= 1.05 * h) step = tt - t;
        const double t0 = t;
        dop853_step(1, step, y, k, s, y1, [&](int st, const double* state, double* out) {
            own_force(e, st == stages ? t0 + step : t0 + c[st] * step, state, out);
        });
        double error = 0.0;
        step_errors(1, step, y, y1, k, err5, err3, &error);
        if (error <= 1.0) {
            Arc arc{t0, t0 + step, state_of(1, 0, y), state_of(1, 0, y1), acceleration_of(1, 0, k),
                    acceleration_of(1, 0, k + stages * 6)};
            if (step == tt - t) arc.t1 = tt;
            if (all_steps || arc.t1 == tt) arcs.push_back(arc);
            t = arc.t1;
            std::copy(y1, y1 + 6, y);
            std::copy(k + stages * 6, k + (stages + 1) * 6, k);
            const double grow = error == 0.0 ? 10.0 : std::fmin(10.0, 0.9 * std::pow(error, -0.125));
            h = std::fabs(step) * (rejected ? std::fmin(1.0, grow) : grow);
            rejected = false;
        } else {
            h = std::fabs(step) * std::fmax(0.2, 0.9 * std::pow(error, -0.125));
            rejected = true;
        }
    }
    return true;
}

Arc at_rest(Engine& e, const Start& start) {
    double y[6], k[6];
    put(1, 0, start.state, y);
    own_force(e, start.tt, y, k);
    const Vector acc{k[3], k[4], k[5]};
    return {start.tt, start.tt, start.state, start.state, acc, acc};
}

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// The bodies `list` (indexes into bodies, all starting at grid.t0) stepped together on the
// grid to grid.t1, structure of arrays: each body's last step into out; a body whose step's
// error is over the tolerance leaves the pass for `finer`, one that comes near the Earth for
// `own`, at once (the arrays closed up behind it), so that the others go on alone.
struct Pass {
    std::vector<std::size_t> list;
    std::vector<double> y, y1, s, k, err5, err3, error;
    std::vector<std::uint8_t> near;
};
void shared_pass(Engine& e, const Grid& grid, std::span<const Start> bodies,
                 const std::vector<std::size_t>& list, std::span<Arc> out,
                 std::vector<std::size_t>& finer, std::vector<std::size_t>& own) {
    thread_local Pass pass;
    Pass& p = pass;
    p.list = list;
    std::size_t n = list.size();
    const auto size_for = [&](std::size_t count) {
        const std::size_t m = 6 * count;
        p.y.resize(m), p.y1.resize(m), p.s.resize(m), p.k.resize((stages + 1) * m);
        p.err5.resize(m), p.err3.resize(m);
    };
    size_for(n);
    p.near.assign(n, 0);
    p.error.assign(n, 0.0);
    for (std::size_t g = 0; g < n; ++g) put(n, g, bodies[list[g]].state, p.y.data());
    forces(e, n, p.y.data(), grid.planets[0], nullptr, p.k.data(), p.near.data());
    const double t0 = grid.t0, tt = grid.t1;
    const double h = (tt - t0) / grid.steps;
    for (int i = 0; i < grid.steps && n > 0; ++i) {
        const std::size_t base = static_cast<std::size_t>(i) * stages;
        const double step = i + 1 == grid.steps ? tt - (t0 + i * h) : h;
        dop853_step(n, step, p.y.data(), p.k.data(), p.s.data(), p.y1.data(),
                    [&](int st, const double* state, double* derivatives) {
                        const Planets& planets = st == stages ? grid.planets[base + stages]
                                                              : grid.planets[base + st];
                        forces(e, n, state, planets, nullptr, derivatives, p.near.data());
                    });
        e.evaluations += n * stages;
        step_errors(n, step, p.y.data(), p.y1.data(), p.k.data(), p.err5.data(), p.err3.data(),
                    p.error.data());
        const std::size_t m = 6 * n;
        if (i + 1 == grid.steps) {
            // The last step is each body's arc: its start, its derivatives there.
            for (std::size_t g = 0; g < n; ++g) {
                if (p.error[g] <= 1.0 && !p.near[g]) {
                    out[p.list[g]] = {tt - step, tt, state_of(n, g, p.y.data()),
                                      state_of(n, g, p.y1.data()), acceleration_of(n, g, p.k.data()),
                                      acceleration_of(n, g, p.k.data() + stages * m)};
                }
            }
        }
        std::swap(p.y, p.y1);
        std::copy(p.k.begin() + static_cast<std::ptrdiff_t>(stages * m),
                  p.k.begin() + static_cast<std::ptrdiff_t>((stages + 1) * m), p.k.begin());
        // Those that failed leave; the others' states and derivatives close up.
        std::size_t kept = 0;
        for (std::size_t g = 0; g < n; ++g) {
            if (p.near[g]) {
                own.push_back(p.list[g]);
            } else if (p.error[g] > 1.0) {
                finer.push_back(p.list[g]);
            } else {
                ++kept;
            }
        }
        if (kept == n) continue;
        // Component by component, so that no value is written over before it is read.
        for (std::size_t q = 0; q < 6; ++q) {
            std::size_t to = 0;
            for (std::size_t g = 0; g < n; ++g) {
                if (p.near[g] || p.error[g] > 1.0) continue;
                p.y[q * kept + to] = p.y[q * n + g];
                p.k[q * kept + to] = p.k[q * n + g];
                ++to;
            }
        }
        std::size_t to = 0;
        for (std::size_t g = 0; g < n; ++g) {
            if (p.near[g] || p.error[g] > 1.0) continue;
            p.list[to] = p.list[g];
            p.error[to] = p.error[g];
            p.near[to] = 0;
            ++to;
        }
        n = kept;
        size_for(n);
    }
}

}  // namespace

Integrator::Integrator() : engine_(std::make_unique<Engine>()) {}
Integrator::~Integrator() = default;
Integrator::Integrator(Integrator&&) noexcept = default;
Integrator& Integrator::operator=(Integrator&&) noexcept = default;

std::size_t Integrator::evaluations() const { return engine_->evaluations; }

void Integrator::use_planets(std::shared_ptr<const jpl::Ephemeris> planets) {
    if (planets == engine_->ephemeris) return;
    engine_->ephemeris = std::move(planets);
    engine_->planet_nodes.nodes.clear();
    engine_->earth_nodes.nodes.clear();
    engine_->grids.clear();
}

void Integrator::set_planets(bool on) {
    for (int j = 0; j < planet_count; ++j) {
        engine_->gm[j] = on ? detail::mu / sun_over_planet[j] : 0.0;
    }
    engine_->relativity = on;
    engine_->grids.clear();
}

Vector Integrator::acceleration(const State& state, double tt) {
    double y[6], k[6];
    put(1, 0, state, y);
    own_force(*engine_, tt, y, k);
    return {k[3], k[4], k[5]};
}

std::size_t Integrator::arcs_to(std::span<const Start> bodies, double tt, std::span<Arc> out) {
    Engine& e = *engine_;
    std::size_t failed = 0;
    const Arc lost{not_a_number, not_a_number, {}, {}, {}, {}};
    std::vector<std::size_t> group, own;
    std::vector<bool> done(bodies.size(), false);
    for (std::size_t first = 0; first < bodies.size(); ++first) {
        if (done[first]) continue;
        const double t0 = bodies[first].tt;
        group.clear();
        for (std::size_t i = first; i < bodies.size(); ++i) {
            if (!done[i] && bodies[i].tt == t0) {
                group.push_back(i);
                done[i] = true;
            }
        }
        if (!within_theory(t0) || !within_theory(tt)) {
            for (const std::size_t i : group) out[i] = lost;
            failed += group.size();
            continue;
        }
        if (t0 == tt) {
            for (const std::size_t i : group) out[i] = at_rest(e, bodies[i]);
            continue;
        }
        // Every body starts on the coarsest grid and goes to a finer one as soon as a step's
        // error is over the tolerance, or to its own control when it comes near the Earth or
        // no shared grid serves it. (Starting each on the grid its perihelion seems to want
        // was measured to take more steps, not fewer.)
        std::vector<std::vector<std::size_t>> at_level(shared_levels + 2);
        at_level[0] = group;
        for (int level = 0; level <= shared_levels; ++level) {
            if (at_level[level].empty()) continue;
            shared_pass(e, e.grid(t0, tt, level), bodies, at_level[level], out,
                        at_level[level + 1], own);
        }
        own.insert(own.end(), at_level[shared_levels + 1].begin(), at_level[shared_levels + 1].end());
        std::sort(own.begin(), own.end());
        for (const std::size_t i : own) {
            std::vector<Arc> arcs;
            if (integrate_own(e, bodies[i], tt, arcs, false)) {
                out[i] = arcs.back();
            } else {
                out[i] = lost;
                ++failed;
            }
        }
        own.clear();
    }
    return failed;
}

Track Integrator::track(const Start& start, double first_tt, double last_tt) {
    Engine& e = *engine_;
    Track track;
    const double lo = std::fmin(first_tt, last_tt), hi = std::fmax(first_tt, last_tt);
    if (!within_theory(lo) || !within_theory(hi) || !within_theory(start.tt)) return track;
    bool complete = true;
    if (lo < start.tt) {
        std::vector<Arc> back;
        complete = integrate_own(e, start, lo, back, true);
        for (auto it = back.rbegin(); it != back.rend(); ++it) {
            track.arcs_.push_back({it->t1, it->t0, it->s1, it->s0, it->a1, it->a0});
        }
    }
    if (complete && hi > start.tt) complete = integrate_own(e, start, hi, track.arcs_, true);
    if (complete && track.arcs_.empty()) track.arcs_.push_back(at_rest(e, start));
    track.complete_ = complete;
    return track;
}

State Track::state_at(double tt) const {
    if (arcs_.empty()) {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        return {{nan, nan, nan}, {nan, nan, nan}};
    }
    // The arc whose end is the first at or after tt.
    auto it = std::lower_bound(arcs_.begin(), arcs_.end(), tt,
                               [](const Arc& arc, double t) { return arc.t1 < t; });
    if (it == arcs_.end()) --it;
    return state_on(*it, tt);
}

State state_on(const Arc& arc, double tt) {
    const double h = arc.t1 - arc.t0;
    if (h == 0.0) return arc.s1;
    const double s = (tt - arc.t0) / h;
    const double s2 = s * s, s3 = s2 * s, s4 = s3 * s, s5 = s4 * s;
    // The quintic of Hermite through both ends' positions, velocities and accelerations.
    const double h3 = 10.0 * s3 - 15.0 * s4 + 6.0 * s5;  // the weight of the end's position
    const double h1 = s - 6.0 * s3 + 8.0 * s4 - 3.0 * s5;
    const double h4 = -4.0 * s3 + 7.0 * s4 - 3.0 * s5;
    const double h2 = 0.5 * (s2 - 3.0 * s3 + 3.0 * s4 - s5);
    const double h5 = 0.5 * (s3 - 2.0 * s4 + s5);
    const double d3 = 30.0 * s2 - 60.0 * s3 + 30.0 * s4;  // their derivatives in s
    const double d1 = 1.0 - 18.0 * s2 + 32.0 * s3 - 15.0 * s4;
    const double d4 = -12.0 * s2 + 28.0 * s3 - 15.0 * s4;
    const double d2 = 0.5 * (2.0 * s - 9.0 * s2 + 12.0 * s3 - 5.0 * s4);
    const double d5 = 0.5 * (3.0 * s2 - 8.0 * s3 + 5.0 * s4);
    const auto along = [&](double p0, double p1, double v0, double v1, double a0, double a1,
                           double& p, double& v) {
        p = p0 + h3 * (p1 - p0) + h * (h1 * v0 + h4 * v1) + h * h * (h2 * a0 + h5 * a1);
        v = d3 * (p1 - p0) / h + d1 * v0 + d4 * v1 + h * (d2 * a0 + d5 * a1);
    };
    State out{};
    along(arc.s0.position.x, arc.s1.position.x, arc.s0.velocity.x, arc.s1.velocity.x, arc.a0.x,
          arc.a1.x, out.position.x, out.velocity.x);
    along(arc.s0.position.y, arc.s1.position.y, arc.s0.velocity.y, arc.s1.velocity.y, arc.a0.y,
          arc.a1.y, out.position.y, out.velocity.y);
    along(arc.s0.position.z, arc.s1.position.z, arc.s0.velocity.z, arc.s1.velocity.z, arc.a0.z,
          arc.a1.z, out.position.z, out.velocity.z);
    return out;
}

}  // namespace astro::perturbed
