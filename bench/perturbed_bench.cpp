// The perturbed model's integration against the floor of a force evaluation and of a step:
// 64 minor planets of the main belt's kind (a catalogue's chunk) stepped together on the
// shared grids, 100 days and ten years from their epoch, and one body's own control over ten
// years (a table's track). The counters give the time of a force evaluation of one body (the
// stage's sums and the step's error estimate included) and of a body's step of 12 stages:
//   ./build/bench/perturbed_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "astro/perturbed.hpp"

namespace {

namespace precise = astro::precise;
namespace perturbed = astro::perturbed;

constexpr double epoch = 2459000.5;  // 2020 May 31.0 TT
constexpr std::size_t chunk = 64;

std::vector<perturbed::Start> main_belt() {
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> angle(0.0, 360.0), axis(2.1, 3.5), ecc(0.0, 0.3),
        incl(0.0, 20.0);
    std::vector<perturbed::Start> out;
    for (std::size_t k = 0; k < chunk; ++k) {
        const double a = axis(random);
        const double n = precise::gaussian_k * 180.0 / M_PI / (a * std::sqrt(a));
        const precise::Conic conic = precise::conic_of(precise::MinorPlanetElements{
            epoch, angle(random), n, a, ecc(random), angle(random), angle(random), incl(random)});
        out.push_back(perturbed::start_of(conic, epoch));
    }
    return out;
}

void counters(benchmark::State& state, std::size_t evaluations) {
    using benchmark::Counter;
    state.counters["ns_per_evaluation"] =
        Counter(static_cast<double>(evaluations) * 1e-9, Counter::kIsRate | Counter::kInvert);
    state.counters["us_per_body_step"] = Counter(
        static_cast<double>(evaluations) / 12.0 * 1e-6, Counter::kIsRate | Counter::kInvert);
}

// A chunk of the catalogue to one date (the grid and its planets made once, as a run's
// later chunks find them).
void shared_grid(benchmark::State& state) {
    const std::vector<perturbed::Start> bodies = main_belt();
    std::vector<perturbed::Arc> arcs(bodies.size());
    perturbed::Integrator integrator;
    const double tt = epoch + static_cast<double>(state.range(0));
    integrator.arcs_to(bodies, tt, arcs);
    const std::size_t before = integrator.evaluations();
    for (auto _ : state) {
        integrator.arcs_to(bodies, tt, arcs);
        benchmark::DoNotOptimize(arcs.data());
    }
    counters(state, integrator.evaluations() - before);
}
BENCHMARK(shared_grid)->Arg(100)->Arg(3652)->Unit(benchmark::kMicrosecond);

// One body's track over ten years, its own step control (the planets from their nodes at
// every stage).
void own_control(benchmark::State& state) {
    const perturbed::Start body = main_belt()[0];
    perturbed::Integrator integrator;
    integrator.track(body, epoch, epoch + 3652.5);
    const std::size_t before = integrator.evaluations();
    for (auto _ : state) {
        perturbed::Track track = integrator.track(body, epoch, epoch + 3652.5);
        benchmark::DoNotOptimize(track.steps());
    }
    counters(state, integrator.evaluations() - before);
}
BENCHMARK(own_control)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
