// Prints what the reader makes of a JPL table, for tests/ephemeris/jpl_test.py to hold
// against python3-casacore's reading of the same table and the Swiss Ephemeris's planets.
//   jpl_dump FOLDER coefficients ROW...         the numbers of each row ROW of column x
//   jpl_dump FOLDER planets JD...               per JD (TT taken as TDB): Mercury .. Neptune
//                                               heliocentric, the Earth heliocentric, the
//                                               Moon geocentric, AU, one body a line
// A table the reader refuses: its reason on standard error, status 2.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ephemeris/jpl_table.hpp"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const astro::jpl::Made made = ephemeris::read_jpl_table(argv[1]);
    if (!made.ephemeris) {
        std::fprintf(stderr, "jpl_dump: %s\n", made.error.c_str());
        return 2;
    }
    const astro::jpl::Ephemeris& e = *made.ephemeris;
    const std::string what = argv[2];
    std::printf("DE%d %.1f %.1f\n", e.number(), e.first_jd(), e.last_jd());
    if (what == "coefficients") {
        for (int i = 3; i < argc; ++i) {
            const long long row = std::atoll(argv[i]);
            if (row < 0 || row >= e.records()) return 2;
            std::printf("%lld", row);
            for (double v : e.record(row)) std::printf(" %.17g", v);
            std::printf("\n");
        }
    } else if (what == "planets") {
        using astro::jpl::Series;
        const Series planets[] = {Series::mercury, Series::venus, Series::earth_moon, Series::mars,
                                  Series::jupiter, Series::saturn, Series::uranus, Series::neptune};
        for (int i = 3; i < argc; ++i) {
            const double jd = std::strtod(argv[i], nullptr);
            for (Series s : planets) {
                const astro::jpl::Vector r = e.heliocentric_au(s, jd);
                std::printf("%.6f %d %.15e %.15e %.15e\n", jd, static_cast<int>(s), r.x, r.y, r.z);
            }
            const astro::jpl::Vector earth = e.earth_heliocentric_au(jd);
            const astro::jpl::Vector moon = e.moon_geocentric_au(jd);
            std::printf("%.6f earth %.15e %.15e %.15e\n", jd, earth.x, earth.y, earth.z);
            std::printf("%.6f moon %.15e %.15e %.15e\n", jd, moon.x, moon.y, moon.z);
        }
    }
    return 0;
}
