// Kepler's equation E - e sin E = M by plain successive substitution. The fixed point
// iteration contracts by the factor e cos E at every step, so it converges for every
// elliptic orbit, slowly near e = 1 and small M; a cap keeps that case bounded, and the last
// iterate is taken as the answer whether or not the tolerance was met.

#include <cmath>

#include "astro/angles.hpp"
#include "astro/astro.hpp"

namespace astro {
namespace {

// Absolute tolerance (radians) on the change between two successive iterates.
constexpr double kepler_tolerance_rad = 1e-07;
// The iterates are numbered from 1 (the starting value); the iteration stops at the latest
// when iterate number 99 has been formed, that is after 98 updates.
constexpr int kepler_last_iterate = 99;

}  // namespace

double solve_kepler(double mean_anomaly_deg, double eccentricity) {
    const double mean_anomaly = detail::radians(mean_anomaly_deg);
    // Only the newest iterate is needed; k is its number.
    double anomaly = mean_anomaly;
    int k = 1;
    double change;
    do {
        const double next = mean_anomaly + eccentricity * std::sin(anomaly);
        change = std::fabs(next - anomaly);
        anomaly = next;
        ++k;
        // A NaN change never meets the tolerance; the cap still ends the loop.
    } while (!(change <= kepler_tolerance_rad) && k < kepler_last_iterate);
    return anomaly;
}

}  // namespace astro
