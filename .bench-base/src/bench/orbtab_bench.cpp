// How long the table program takes per number, per line and per full table, with the
// C library's printf beside it for scale.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "output/output.hpp"

namespace {

// 1P/Halley, as a comet, around its 1986 apparition.
astro::Body halley() {
    return {{17.8341, 0.967143, 111.3325, 58.4202, 162.2627},
            astro::CometMotion{2446470.95895, 75.3142}};
}

// 1 Ceres, as an asteroid with its epoch and mean anomaly.
astro::Body ceres() {
    return {{2.7660, 0.0789, 73.9188, 80.4930, 10.5835},
            astro::AsteroidMotion{2451800.5, 6.3, 0.2142525}};
}

constexpr double start_jd = 2446499.5;
constexpr int full_table = 32767;

void format_julian_day(benchmark::State& state) {
    char out[console::fixed_capacity];
    double jd = start_jd;
    for (auto _ : state) {
        benchmark::DoNotOptimize(console::format_fixed(out, jd, 14, 7));
        jd += 0.1;
    }
}
BENCHMARK(format_julian_day);

void printf_julian_day(benchmark::State& state) {
    char out[64];
    double jd = start_jd;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%14.7f", jd));
        jd += 0.1;
    }
}
BENCHMARK(printf_julian_day);

void table_line(benchmark::State& state) {
    const astro::Body body = state.range(0) ? ceres() : halley();
    output::Text line;
    double jd = start_jd;
    for (auto _ : state) {
        const astro::Ephemeris place = astro::place(body, jd);
        line.clear();
        output::lay_rez(line, jd, place);
        benchmark::DoNotOptimize(line.size());
        jd += 1;
    }
}
BENCHMARK(table_line)->Arg(0)->Arg(1)->ArgNames({"asteroid"});

void table_line_printf(benchmark::State& state) {
    const astro::Body body = halley();
    char line[256];
    double jd = start_jd;
    for (auto _ : state) {
        const astro::Ephemeris p = astro::place(body, jd);
        benchmark::DoNotOptimize(std::snprintf(line, sizeof line, "%14.7f %7.3f %7.3f %10.4f %10.4f\r\n", jd,
                                               p.right_ascension, p.declination,
                                               p.earth_distance, p.sun_distance));
        jd += 1;
    }
}
BENCHMARK(table_line_printf);

// The whole largest table, computed and formatted into memory (the file's own writes are
// one buffered write per 64 KiB and do not change the picture).
void full_table_in_memory(benchmark::State& state) {
    output::Text text;
    for (auto _ : state) {
        const astro::Body body = ceres();
        text.clear();
        double jd = start_jd;
        for (int k = 0; k < full_table; ++k) {
            output::lay_rez(text, jd, astro::place(body, jd));
            jd += 1;
        }
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(full_table_in_memory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
