// What the command line tells an observer of a body's orbit: the rough runoff of the MPC's
// uncertainty parameter U.

#include <gtest/gtest.h>

#include "cli/cli.hpp"

namespace {

// The MPC's bands of RUNOFF (arcseconds a decade) by U: 0 up to 1.0, 1 to 4.4, ..., 8 to
// 146502, 9 above; the runoff ten years from the epoch lies within U's band, and grows with
// the years from the epoch (a year at least); none without a digit U.
TEST(Observing, RunoffFollowsTheBandsOfU) {
    const double upper[] = {1.0, 4.4, 19.6, 86.5, 382, 1692, 7488, 33121, 146502, 1e300};
    elements::Entry entry;
    entry.epoch_jd = 2461000.5;
    for (int u = 0; u <= 9; ++u) {
        SCOPED_TRACE(u);
        entry.uncertainty = static_cast<char>('0' + u);
        const double decade = *cli::orbit_runoff(entry, *entry.epoch_jd + 3652.5);
        EXPECT_LT(decade, upper[u]);
        EXPECT_GT(decade, u == 0 ? 0.0 : upper[u - 1]);
        EXPECT_DOUBLE_EQ(*cli::orbit_runoff(entry, *entry.epoch_jd - 2 * 3652.5), 2 * decade);
        EXPECT_DOUBLE_EQ(*cli::orbit_runoff(entry, *entry.epoch_jd + 30), decade / 10);
    }
    for (const char none : {'\0', 'E', 'D', 'F'}) {
        entry.uncertainty = none;
        EXPECT_FALSE(cli::orbit_runoff(entry, *entry.epoch_jd));
    }
}

}  // namespace
