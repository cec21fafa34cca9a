// Links the installed astro library through its CMake package and checks two Julian days
// whose values are exact in binary: J2000.0, 2000 January 1.5, is JD 2451545.0, and
// 1900 January 0.5, the origin of the library's centuries, is JD 2415020.0.

#include <cstdio>

#include <astro/astro.hpp>

int main() {
    struct Case {
        const char* what;
        double got;
        double expected;
    };
    const Case cases[] = {
        {"julian_day(1.5, 1, 2000)", astro::julian_day(1.5, 1, 2000), 2451545.0},
        {"julian_day_ut(12 h, 2000 January 1.0)",
         astro::julian_day_ut(12, 0, 0, 0, 1.0, 1, 2000, 0.0), 2451545.0},
        {"julian_day(0.5, 1, 1900)", astro::julian_day(0.5, 1, 1900), 2415020.0},
    };
    int failures = 0;
    for (const Case& c : cases) {
        if (c.got != c.expected) {
            std::printf("%s = %.7f, expected %.7f\n", c.what, c.got, c.expected);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
