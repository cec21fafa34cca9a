// The perturbed model's planets from JPL's DE405 against ERFA's: the cost of a node (the
// eight planets, the Earth and the Moon at one instant, as the integrator makes one every
// 2 days), and of a fresh integrator's ten-year track of one body, which makes its nodes
// along the way. The table is Debian's casacore-data-jpl-de405:
//   ./build/bench/planets_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <erfa.h>

#include <cmath>
#include <memory>

#include "astro/jpl.hpp"
#include "astro/perturbed.hpp"
#include "ephemeris/jpl_table.hpp"

namespace {

namespace precise = astro::precise;
namespace perturbed = astro::perturbed;
using astro::jpl::Series;

constexpr double epoch = 2459000.5;  // 2020 May 31.0 TT
constexpr double node_days = 2.0;

const std::shared_ptr<const astro::jpl::Ephemeris>& de405() {
    static const std::shared_ptr<const astro::jpl::Ephemeris> e =
        ephemeris::read_jpl_table(ephemeris::de405_folder).ephemeris;
    return e;
}

// A node of ERFA's: eraPlan94 for Mercury to Neptune, eraEpv00 and eraMoon98.
void node_erfa(benchmark::State& state) {
    double tt = epoch;
    for (auto _ : state) {
        double pv[2][3], h[2][3], b[2][3], moon[2][3];
        for (int j = 1; j <= 8; ++j) {
            eraPlan94(tt, 0.0, j, pv);
            benchmark::DoNotOptimize(pv);
        }
        eraEpv00(tt, 0.0, h, b);
        eraMoon98(tt, 0.0, moon);
        benchmark::DoNotOptimize(h);
        benchmark::DoNotOptimize(moon);
        tt += node_days;
        if (tt > epoch + 3650.0) tt = epoch;
    }
}

// The same node from DE405's Chebyshev series.
void node_de405(benchmark::State& state) {
    const std::shared_ptr<const astro::jpl::Ephemeris>& e = de405();
    if (!e) {
        state.SkipWithError("no DE405 table");
        return;
    }
    double tt = epoch;
    for (auto _ : state) {
        for (int j = 0; j < 8; ++j) {
            precise::Vector r = e->heliocentric_au(static_cast<Series>(j), tt);
            benchmark::DoNotOptimize(r);
        }
        precise::Vector earth = e->earth_heliocentric_au(tt), moon = e->moon_geocentric_au(tt);
        benchmark::DoNotOptimize(earth);
        benchmark::DoNotOptimize(moon);
        tt += node_days;
        if (tt > epoch + 3650.0) tt = epoch;
    }
}

// One main-belt body's track over ten years by a fresh integrator (its nodes made anew).
void track(benchmark::State& state, bool with_de405) {
    if (with_de405 && !de405()) {
        state.SkipWithError("no DE405 table");
        return;
    }
    const precise::Conic conic = precise::conic_of(precise::MinorPlanetElements{
        epoch, 10.0, precise::gaussian_k * 180.0 / M_PI / std::pow(2.7, 1.5), 2.7, 0.1, 80.0,
        70.0, 10.0});
    const perturbed::Start start = perturbed::start_of(conic, epoch);
    for (auto _ : state) {
        perturbed::Integrator integrator;
        if (with_de405) integrator.use_planets(de405());
        perturbed::Track t = integrator.track(start, epoch, epoch + 3652.5);
        benchmark::DoNotOptimize(t);
    }
}
void track_erfa(benchmark::State& state) { track(state, false); }
void track_de405(benchmark::State& state) { track(state, true); }

}  // namespace

BENCHMARK(node_erfa);
BENCHMARK(node_de405);
BENCHMARK(track_erfa)->Unit(benchmark::kMillisecond);
BENCHMARK(track_de405)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
