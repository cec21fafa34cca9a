// probe: the library's results at full precision, for the accuracy report.
//
// orbtab rounds right ascension to 0.001 h and declination to 0.001 degree; the report needs
// the library's own values to check its transcription of the method to the last bits and to
// compare the Sun with a reference in arcseconds. report.py compiles this file against the
// built astro library and writes one request per line to its standard input:
//
//   S jd                                          -> x y z of sun_coordinates (AU)
//   K mean_anomaly e                              -> E of solve_kepler (radians)
//   C perihelion_jd period a e peri node inc jd   -> ra dec earth_distance sun_distance
//   A epoch_jd mean_anomaly n a e peri node inc jd -> the same, after asteroid_perihelion
//
// Julian days are universal time, angles degrees, n degrees per day, distances AU; every
// answer is one line of numbers with 17 significant digits. Not part of the product.

#include <cstdio>

#include "astro/astro.hpp"

int main() {
    char kind = 0;
    while (std::scanf(" %c", &kind) == 1) {
        double jd = 0;
        if (kind == 'S') {
            if (std::scanf("%lf", &jd) != 1) return 2;
            const astro::SunVector s = astro::sun_coordinates(jd);
            std::printf("%.17g %.17g %.17g\n", s.x, s.y, s.z);
            continue;
        }
        if (kind == 'K') {
            double mean_anomaly = 0;
            double e = 0;
            if (std::scanf("%lf %lf", &mean_anomaly, &e) != 2) return 2;
            std::printf("%.17g\n", astro::solve_kepler(mean_anomaly, e));
            continue;
        }
        astro::OrbitElements body{};
        body.kind = kind;
        if (kind == 'C') {
            if (std::scanf("%lf %lf %lf %lf %lf %lf %lf %lf", &body.perihelion_jd,
                           &body.period_years, &body.semi_major_axis, &body.eccentricity,
                           &body.arg_perihelion, &body.ascending_node, &body.inclination,
                           &jd) != 8)
                return 2;
        } else if (kind == 'A') {
            double epoch_jd = 0;
            double mean_anomaly = 0;
            if (std::scanf("%lf %lf %lf %lf %lf %lf %lf %lf %lf", &epoch_jd, &mean_anomaly,
                           &body.mean_daily_motion, &body.semi_major_axis, &body.eccentricity,
                           &body.arg_perihelion, &body.ascending_node, &body.inclination,
                           &jd) != 9)
                return 2;
            astro::asteroid_perihelion(epoch_jd, mean_anomaly, body.mean_daily_motion,
                                       body.semi_major_axis, jd, body);
        } else {
            return 2;
        }
        const astro::Ephemeris e = astro::body_ephemeris(body, jd, astro::sun_coordinates(jd));
        std::printf("%.17g %.17g %.17g %.17g\n", e.right_ascension, e.declination,
                    e.earth_distance, e.sun_distance);
    }
    return 0;
}
