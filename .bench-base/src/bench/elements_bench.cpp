// How long one element line takes to read, for each format, with the C library's sscanf over
// the same fields of the minor-planet line beside it for scale. A whole MPCORB.DAT is about
// 1.4 million such lines.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "elements/elements.hpp"

namespace {

const std::string ceres =
    "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
    "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres   "
    "           20190915";
const std::string halley =
    "0001P         1986 01 20.4321  0.604387  0.966180  111.2268   58.2875  162.3035  20200707   "
    "4.0  6.0  1P/Halley                                                 98, 1083";

void parse_line(benchmark::State& state) {
    const std::string& text = state.range(0) ? halley : ceres;
    std::size_t number = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(elements::parse_line(text, ++number));
    }
}
BENCHMARK(parse_line)->Arg(0)->Arg(1)->ArgNames({"comet"});

// The designation, H, G, the epoch and the seven numbers of the orbit, as a reader built on
// sscanf would take them (by blanks, not by columns, and without any check).
void sscanf_minor_planet_line(benchmark::State& state) {
    char packed[8], epoch[6];
    double h, g, m, peri, node, incl, e, n, a;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::sscanf(ceres.c_str(), "%7s %lf %lf %5s %lf %lf %lf %lf %lf %lf %lf",
                                             packed, &h, &g, epoch, &m, &peri, &node, &incl, &e, &n, &a));
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(sscanf_minor_planet_line);

}  // namespace

BENCHMARK_MAIN();
