// The places orbeph shows for two well-known bodies, against an independent computation
// from the same elements (PyEphem 4.1.4, astrometric place, J2000 elements), within the
// method's accuracy: its elements get no precession while its Sun is of date (14 years for
// Halley: about 0.2 degree of the Earth's orbit, which near the Earth, at 0.42 AU, moves the
// comet's place by about half a degree), its Sun is a low-precision one and it applies no
// light-time. The tolerance of one degree on the sky is well below what a wrong rotation,
// quadrant or sign would give.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/programs.hpp"

namespace {

struct Place {
    double right_ascension, declination, earth_distance, sun_distance;
};

struct Case {
    const char* what;
    const char* answers;
    Place expected;  // PyEphem, same elements and instant
};

// Halley: J2000 ecliptic elements of the 1986 apparition, perihelion 1986 February 9.45895,
// period a^1.5 years. Ceres: elements for the epoch 2000 September 13.0, J2000 ecliptic.
const Case cases[] = {
    {"1P/Halley 1986 March 10, 0 h UT",
     "\nC\n1986\n2\n9.45895\n75.3142\n17.8341\n0.967143\n111.3325\n58.4202\n162.2627\n"
     "1986\n3\n10\n0\n0\nN\n",
     {20.2084, -19.7207, 1.0605, 0.8434}},
    {"1P/Halley 1986 April 11, 6:30 UT, closest to the Earth",
     "\nC\n1986\n2\n9.45895\n75.3142\n17.8341\n0.967143\n111.3325\n58.4202\n162.2627\n"
     "1986\n4\n11\n6\n30\nN\n",
     {14.8631, -46.6790, 0.4162, 1.3362}},
    {"1 Ceres 2001 March 15, 12 h UT",
     "\nA\n2.7660\n0.0789\n73.9188\n80.4930\n10.5835\n0.2142525\n2000\n9\n13\n6.3\n"
     "2001\n3\n15\n12\n0\nN\n",
     {15.0265, -4.7246, 1.8748, 2.6229}},
};

std::string run_orbeph(const std::string& answers) {
    const std::string input = testing::TempDir() + "orbeph_answers.txt";
    std::ofstream(input, std::ios::binary) << answers;
    const std::string command = "'" + test_support::orbeph_program() + "' < " + input;
    std::string screen;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return screen;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) screen.append(chunk, n);
    EXPECT_EQ(pclose(pipe), 0);
    return screen;
}

double value_after(const std::string& screen, const std::string& label) {
    const std::size_t at = screen.find(label);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no \"" << label << "\" on the screen";
        return 0;
    }
    return std::strtod(screen.c_str() + at + label.size(), nullptr);
}

// Angle on the sky between two places (hours, degrees), in degrees.
double separation_deg(double ra1, double dec1, double ra2, double dec2) {
    const double rad = std::acos(-1.0) / 180.0;
    const double cosine = std::sin(dec1 * rad) * std::sin(dec2 * rad) +
                          std::cos(dec1 * rad) * std::cos(dec2 * rad) *
                              std::cos((ra1 - ra2) * 15.0 * rad);
    return std::acos(std::min(1.0, cosine)) / rad;
}

TEST(PublishedPlaces, OrbephAgreesWithAnIndependentComputation) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string screen = run_orbeph(c.answers);
        const double ra = value_after(screen, "ASCENSIA DREAPTA (ORE CU ZECIMALE) = ");
        const double dec = value_after(screen, "DECLINATIA (GRADE CU ZECIMALE) = ");
        const double earth = value_after(screen, "DIST PAMINT-OBIECT (UA) = ");
        const double sun = value_after(screen, "DIST SOARE-OBIECT (UA) = ");
        EXPECT_LT(separation_deg(ra, dec, c.expected.right_ascension, c.expected.declination),
                  1.0);
        EXPECT_NEAR(earth, c.expected.earth_distance, 0.02);  // AU, 2 decimals shown
        EXPECT_NEAR(sun, c.expected.sun_distance, 0.02);      // AU
    }
}

}  // namespace
