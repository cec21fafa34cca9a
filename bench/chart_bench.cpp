// The finder chart's cost: the plan of a chart of 1,000 table lines among 20,000 stars in its
// field (the stars carried to the frame and projected, the grid, the labels placed) and the
// plan drawn as PNG, SVG and PDF; and the reading of KStars's stars.dat where it is installed.
//   ./build/bench/chart_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "astro/precise.hpp"
#include "output/chart.hpp"
#include "output/star_catalogue.hpp"

namespace {

constexpr double date_utc = 2461420.5;  // 2027-01-15
constexpr std::size_t stars_in_field = 20000;
constexpr std::size_t track_lines = 1000;

// 20,000 stars spread over the 7-degree field about 3 h +20 (with their motions and names for
// one in fifty), and a track of a thousand lines across it.
struct Sky {
    output::StarCatalogue stars;
    std::vector<output::chart::TrackPoint> track;
};

const Sky& sky() {
    static const Sky s = [] {
        Sky out;
        std::mt19937_64 random(28);
        std::uniform_real_distribution<double> ra(2.752, 3.248), dec(16.5, 23.5), pm(-50, 50),
            magnitude(0, 9);
        for (std::size_t k = 0; k < stars_in_field; ++k) {
            out.stars.stars.push_back({ra(random), dec(random), pm(random), pm(random), 5});
            out.stars.magnitudes.push_back(static_cast<float>(magnitude(random)));
            out.stars.names.push_back(k % 50 == 0 ? "star " + std::to_string(k) : std::string());
        }
        out.stars.faintest = 9;
        for (std::size_t k = 0; k < track_lines; ++k) {
            const double t = static_cast<double>(k) / track_lines;
            out.track.push_back({date_utc + t * 30, {2.8 + 0.4 * t, 18 + 4 * t}});
        }
        return out;
    }();
    return s;
}

const astro::precise::Instant& instant() {
    static const astro::precise::Instant at =
        astro::precise::instant_at(date_utc, astro::precise::Frame::astrometric_date);
    return at;
}

void BM_ChartPlan(benchmark::State& state) {
    const Sky& s = sky();
    std::size_t drawn = 0;
    for (auto _ : state) {
        const output::chart::Plan plan =
            output::chart::plan(s.track, s.stars, instant(), {}, {"bench", {"a line"}});
        drawn = plan.stars.size();
        benchmark::DoNotOptimize(plan.labels.data());
    }
    state.counters["stars_drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_ChartPlan)->Unit(benchmark::kMillisecond);

void BM_ChartDrawn(benchmark::State& state) {
    const Sky& s = sky();
    const auto format = static_cast<output::chart::Format>(state.range(0));
    std::string bytes;
    for (auto _ : state) {
        const output::chart::Plan plan =
            output::chart::plan(s.track, s.stars, instant(), {}, {"bench", {"a line"}});
        const std::optional<std::string> failed = output::chart::render(plan, format, bytes);
        if (failed) state.SkipWithError(failed->c_str());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ChartDrawn)
    ->Arg(static_cast<int>(output::chart::Format::png))
    ->Arg(static_cast<int>(output::chart::Format::svg))
    ->Arg(static_cast<int>(output::chart::Format::pdf))
    ->Unit(benchmark::kMillisecond);

void BM_KStarsCatalogueRead(benchmark::State& state) {
    const std::string path(output::kstars_stars_path);
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("kstars-data is not installed");
        return;
    }
    output::StarCatalogue c;
    for (auto _ : state) {
        if (output::read_star_catalogue(path, c)) state.SkipWithError("unreadable");
        benchmark::DoNotOptimize(c.stars.data());
    }
    state.counters["stars"] = static_cast<double>(c.stars.size());
}
BENCHMARK(BM_KStarsCatalogueRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
