// Full tables side by side: the method written straight in C with printf (baseline.c), and
// the table program's own path (write_table into orbtab1.rez in a temporary folder) on one
// thread, on two and on all the processors. Each iteration creates and writes the file, for
// both. Read the ratios off the minimum of one run:
//   ./build/bench/orbtab_bench --benchmark_filter=table_ --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true
// (taskset -c 0,1 in front for a two-processor machine).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

#include "bench/baseline.h"
#include "output/table.hpp"
#include "parallel/parallel.hpp"

namespace {

constexpr int full_table = 32767;

struct TableBody {
    astro::Body body;
    baseline_body in_c;
    double start_jd;
};

// 1P/Halley from 1985, 67P from 2020, daily for 90 years: Halley passes perihelion once,
// where the iteration runs to its cap; 67P fourteen times at e 0.65.
TableBody halley() {
    return {{{17.8341, 0.967143, 111.3325, 58.4202, 162.2627},
             astro::CometMotion{2446470.95895, 75.3142}},
            {1, 2446470.95895, 75.3142, 0, 0, 0, 17.8341, 0.967143, 111.3325, 58.4202, 162.2627},
            2446099.5};
}
TableBody churyumov() {
    const double q = 1.210613814968979, e = 0.649713733698611;
    return {{{q / (1 - e), e, 22.13089737728478, 36.33518841638918, 3.871753825377044},
             astro::CometMotion{2459520.561658699180, 6.42513082957672}},
            {1, 2459520.561658699180, 6.42513082957672, 0, 0, 0, q / (1 - e), e,
             22.13089737728478, 36.33518841638918, 3.871753825377044},
            2458849.5};
}
// 1 Ceres, and an asteroid typed with a mean anomaly of 3.6e8 degrees on an axis of 1e-6 AU:
// its perihelion passage lies 1.8e9 days, 5e15 periods, from the dates.
TableBody ceres() {
    return {{{2.7660, 0.0789, 73.9188, 80.4930, 10.5835},
             astro::AsteroidMotion{2451800.5, 6.3, 0.2142525}},
            {0, 0, 0, 2451800.5, 6.3, 0.2142525, 2.7660, 0.0789, 73.9188, 80.4930, 10.5835},
            2446099.5};
}
TableBody far_asteroid() {
    return {{{1e-6, 0.0789, 73.9188, 80.4930, 10.5835},
             astro::AsteroidMotion{2451800.5, 3.6e8, 0.2142525}},
            {0, 0, 0, 2451800.5, 3.6e8, 0.2142525, 1e-6, 0.0789, 73.9188, 80.4930, 10.5835},
            2446099.5};
}

// Ceres typed with a mean anomaly a million turns on (360000006.3 degrees): its passage
// before the epoch lies a million periods away, the most the stepping takes one by one.
TableBody million_periods() {
    return {{{2.7660, 0.0789, 73.9188, 80.4930, 10.5835},
             astro::AsteroidMotion{2451800.5, 360000006.3, 0.2142525}},
            {0, 0, 0, 2451800.5, 360000006.3, 0.2142525, 2.7660, 0.0789, 73.9188, 80.4930,
             10.5835},
            2446099.5};
}

TableBody body_of(int which) {
    switch (which) {
        case 0: return churyumov();
        case 1: return halley();
        case 2: return ceres();
        case 3: return far_asteroid();
        default: return million_periods();
    }
}

std::string scratch_file() {
    static const std::string folder = [] {
        char name[] = "/tmp/orbtab-bench-XXXXXX";
        return std::string(mkdtemp(name) ? name : "/tmp");
    }();
    return folder + "/orbtab1.rez";
}

void table_in_c(benchmark::State& state) {
    const TableBody b = body_of(static_cast<int>(state.range(0)));
    const std::string path = scratch_file();
    for (auto _ : state) {
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) {
            state.SkipWithError("cannot create the file");
            break;
        }
        benchmark::DoNotOptimize(baseline_table(out, &b.in_c, b.start_jd, 1.0, full_table));
        std::fclose(out);
    }
    state.SetItemsProcessed(state.iterations() * full_table);
}

// threads 0 stands for all the processors.
void table_in_orbtab(benchmark::State& state) {
    const TableBody b = body_of(static_cast<int>(state.range(0)));
    const auto threads =
        state.range(1) == 0 ? parallel::available_cores() : static_cast<unsigned>(state.range(1));
    const output::Table table{b.body, b.start_jd, 1.0, full_table};
    const std::string path = scratch_file();
    for (auto _ : state) {
        // Written as the dialogue writes it, but not committed: the commit's flush to the
        // disk is the disk's time, which the C program's fclose does not wait for either.
        output::ResultsFile file(path);
        if (file.open() || output::write_table(table, file, threads)) {
            state.SkipWithError("writing the table failed");
            break;
        }
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * full_table);
}

// The best of the repetitions, what a busy machine lets through of the program's own speed
// (--benchmark_repetitions=N).
double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// body: 0 67P, 1 Halley, 2 Ceres, 3 the far asteroid, 4 Ceres a million periods on.
BENCHMARK(table_in_c)
    ->ArgName("body")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK(table_in_orbtab)
    ->ArgNames({"body", "threads"})
    ->ArgsProduct({{0, 1}, {1, 2, 0}})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({2, 0})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);

}  // namespace
