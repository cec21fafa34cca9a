// Kepler's equation E - e sin E = M by plain successive substitution. The fixed point
// iteration contracts by the factor e cos E at every step, so it converges for every
// elliptic orbit, slowly near e = 1 and small M; a cap keeps that case bounded, and the last
// iterate is taken as the answer whether or not the tolerance was met.

#include <cmath>

#include "astro/angles.hpp"
#include "astro/astro.hpp"
#include "astro/engine.hpp"

namespace astro {
namespace {

// Absolute tolerance (radians) on the change between two successive iterates.
constexpr double kepler_tolerance_rad = 1e-07;
// The iterates are numbered from 1 (the starting value); the iteration stops at the latest
// when iterate number 99 has been formed, that is after 98 updates.
constexpr int kepler_last_iterate = 99;

}  // namespace

// The iteration of one place is a chain of sines, each waiting for the one before. Running
// the chains of several places side by side lets the processor work on one sine while
// another is still in flight. Each lane is one place's own loop: from E = M, E' = M + e sin E
// until E moves by no more than the tolerance (a NaN change never meets it) or the cap is
// reached; a lane whose place has stopped takes the next place, so that places of many
// updates (high eccentricity near perihelion) and of few share the lanes.
void solve_kepler_many(const double* mean_anomaly_deg, const double* eccentricity,
                       double* anomaly, std::size_t n) {
    constexpr int lanes = 8;
    double mean[lanes];
    double ecc[lanes];
    double current[lanes];
    int count[lanes];
    std::size_t place[lanes];
    std::size_t next_place = 0;
    int live = 0;
    const auto start = [&](int lane) {
        const std::size_t k = next_place++;
        mean[lane] = detail::radians(mean_anomaly_deg[k]);
        ecc[lane] = eccentricity[k];
        current[lane] = mean[lane];
        count[lane] = 1;
        place[lane] = k;
    };
    while (live < lanes && next_place < n) start(live++);
    while (live > 0) {
        for (int lane = 0; lane < live; ++lane) {
            const double next = mean[lane] + ecc[lane] * std::sin(current[lane]);
            const double change = std::fabs(next - current[lane]);
            current[lane] = next;
            ++count[lane];
            if (change <= kepler_tolerance_rad || count[lane] >= kepler_last_iterate) {
                anomaly[place[lane]] = next;
                if (next_place < n) {
                    start(lane);
                } else {
                    // The last lane moves into this one, which is looked at again.
                    --live;
                    mean[lane] = mean[live];
                    ecc[lane] = ecc[live];
                    current[lane] = current[live];
                    count[lane] = count[live];
                    place[lane] = place[live];
                    --lane;
                }
            }
        }
    }
}

double solve_kepler(double mean_anomaly_deg, double eccentricity) {
    double anomaly;
    solve_kepler_many(&mean_anomaly_deg, &eccentricity, &anomaly, 1);
    return anomaly;
}

}  // namespace astro
