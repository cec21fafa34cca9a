// The precise model's cost: a catalogue's bodies at one date (the instant computed once, then
// the place of each body), a table's lines of one body (the instants along the table, ERFA
// at its nodes and interpolation between them, then the place of each line), and ERFA's
// exact instant alone. The classic method's place of a body at one date stands beside them.
// Read the cost a body or a line off items_per_second:
//   ./build/bench/precise_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "astro/astro.hpp"
#include "astro/precise.hpp"

namespace {

namespace precise = astro::precise;
using precise::Frame;

constexpr std::size_t catalogue_size = 4096;
constexpr double date_utc = 2461000.5;  // 2025 Nov 21.0

// Minor planets of the main belt's kind, and their elements as the classic method takes them.
struct Catalogue {
    std::vector<precise::Conic> conics;
    std::vector<astro::Body> bodies;
};

Catalogue catalogue() {
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> angle(0.0, 360.0), axis(1.8, 3.6), ecc(0.0, 0.35),
        incl(0.0, 30.0);
    Catalogue out;
    for (std::size_t k = 0; k < catalogue_size; ++k) {
        const double a = axis(random), e = ecc(random);
        const double n = 0.9856076686 / (a * std::sqrt(a));
        const double m = angle(random), w = angle(random), node = angle(random), i = incl(random);
        out.conics.push_back(precise::conic_of(
            precise::MinorPlanetElements{2461000.5, m, n, a, e, w, node, i}));
        out.bodies.push_back(astro::Body{astro::Orbit{a, e, w, node, i},
                                         astro::AsteroidMotion{2461000.5, m, n}});
    }
    return out;
}

void catalogue_at_one_date(benchmark::State& state, Frame frame) {
    const Catalogue c = catalogue();
    std::vector<precise::Place> out(c.conics.size());
    for (auto _ : state) {
        const precise::Instant at = precise::instant_at(date_utc, frame);
        precise::places(c.conics, at, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(c.conics.size()));
}
void precise_catalogue_j2000(benchmark::State& state) { catalogue_at_one_date(state, Frame::astrometric_j2000); }
void precise_catalogue_apparent(benchmark::State& state) { catalogue_at_one_date(state, Frame::apparent); }
BENCHMARK(precise_catalogue_j2000);
BENCHMARK(precise_catalogue_apparent);

void classic_catalogue(benchmark::State& state) {
    const Catalogue c = catalogue();
    for (auto _ : state) {
        const astro::SunVector sun = astro::sun_coordinates(date_utc);
        for (const astro::Body& body : c.bodies) benchmark::DoNotOptimize(astro::place(body, date_utc, sun));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(c.bodies.size()));
}
BENCHMARK(classic_catalogue);

// 2P/Encke along a table of 32,767 lines in blocks of 1024, with the step (hours) as the
// argument: hourly and daily lines both interpolate between nodes (see instants_along).
void table_of_lines(benchmark::State& state, Frame frame) {
    constexpr std::size_t lines = 32767, block = 1024;
    const precise::Conic encke = precise::conic_of(
        precise::CometElements{2460232.2549, 0.33940, 0.847102, 187.2835, 334.1903, 11.3493});
    const precise::Table table{2460000.5, static_cast<double>(state.range(0)) / 24.0, lines, frame};
    std::vector<precise::Instant> at(block);
    std::vector<precise::Place> out(block);
    for (auto _ : state) {
        for (std::size_t first = 0; first < lines; first += block) {
            precise::instants_along(table, first, at);
            precise::places(encke, at, out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines));
}
void precise_table_j2000(benchmark::State& state) { table_of_lines(state, Frame::astrometric_j2000); }
void precise_table_date(benchmark::State& state) { table_of_lines(state, Frame::astrometric_date); }
void precise_table_apparent(benchmark::State& state) { table_of_lines(state, Frame::apparent); }
BENCHMARK(precise_table_j2000)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(precise_table_date)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(precise_table_apparent)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond);

void exact_instant(benchmark::State& state, Frame frame) {
    double utc = date_utc;
    for (auto _ : state) {
        benchmark::DoNotOptimize(precise::instant_at(utc, frame));
        utc += 0.01;
    }
    state.SetItemsProcessed(state.iterations());
}
void instant_j2000(benchmark::State& state) { exact_instant(state, Frame::astrometric_j2000); }
void instant_date(benchmark::State& state) { exact_instant(state, Frame::astrometric_date); }
void instant_apparent(benchmark::State& state) { exact_instant(state, Frame::apparent); }
BENCHMARK(instant_j2000);
BENCHMARK(instant_date);
BENCHMARK(instant_apparent);

}  // namespace

BENCHMARK_MAIN();
