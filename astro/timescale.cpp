// The precise model's time: the user's UTC turned into the TT of the elements and of the
// Earth's ephemeris.
#include <erfa.h>
#include <erfam.h>

#include "astro/precise.hpp"

namespace astro::precise {
namespace {

// TT - TAI, seconds.
constexpr double tt_minus_tai = 32.184;
// From this year on no table of leap seconds is trusted, not even kept at its last value.
constexpr int last_year_of_leap_seconds = 2049;

// Delta T = TT - UT (seconds) of Espenak and Meeus's polynomials ("Five Millennium Canon of
// Solar Eclipses: -1999 to +3000", NASA/TP-2006-214141, 2006; also on NASA's eclipse site,
// "Polynomial expressions for Delta T"), for the decimal year y. The lunar secular
// acceleration of their fit (-26"/cy^2) is kept, as published. Each term's coefficients are
// in the order they are summed.
double espenak_meeus(double y) {
    if (y < -500.0) {
        const double u = (y - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u;
    }
    if (y < 500.0) {
        const double u = y / 100.0;
        return 10583.6 + u * (-1014.41 + u * (33.78311 + u * (-5.952053 + u * (-0.1798452 +
               u * (0.022174192 + u * 0.0090316521)))));
    }
    if (y < 1600.0) {
        const double u = (y - 1000.0) / 100.0;
        return 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781 + u * (-0.8503463 +
               u * (-0.005050998 + u * 0.0083572073)))));
    }
    if (y < 1700.0) {
        const double t = y - 1600.0;
        return 120.0 + t * (-0.9808 + t * (-0.01532 + t / 7129.0));
    }
    if (y < 1800.0) {
        const double t = y - 1700.0;
        return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000.0)));
    }
    if (y < 1860.0) {
        const double t = y - 1800.0;
        return 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 +
               t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
    }
    if (y < 1900.0) {
        const double t = y - 1860.0;
        return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 +
               t / 233174.0))));
    }
    if (y < 1920.0) {
        const double t = y - 1900.0;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (y < 1941.0) {
        const double t = y - 1920.0;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (y < 1961.0) {
        const double t = y - 1950.0;
        return 29.07 + t * (0.407 + t * (-1.0 / 233.0 + t / 2547.0));
    }
    if (y < 1986.0) {
        const double t = y - 1975.0;
        return 45.45 + t * (1.067 + t * (-1.0 / 260.0 - t / 718.0));
    }
    if (y < 2005.0) {
        const double t = y - 2000.0;
        return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 +
               t * 0.00002373599))));
    }
    if (y < 2050.0) {
        const double t = y - 2000.0;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    const double u = (y - 1820.0) / 100.0;
    if (y < 2150.0) return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
    return -20.0 + 32.0 * u * u;
}

}  // namespace

double tt_minus_utc(double utc) {
    int year = 0, month = 0, day = 0;
    double fraction = 0.0;
    // From 1960 to the end of 2049, UTC's own offset. Past ERFA's last leap second eraDat
    // keeps its last TAI - UTC (and warns once past its horizon): that is what UTC does until
    // a new leap second is announced, and since 2017 the Earth's rotation has kept delta T
    // nearly constant. Beyond 2049 no such guess is better than the polynomials (which step
    // by some 24 s there).
    if (eraJd2cal(utc, 0.0, &year, &month, &day, &fraction) == 0 && year >= 1960 &&
        year <= last_year_of_leap_seconds) {
        double tai_minus_utc = 0.0;
        if (eraDat(year, month, day, fraction, &tai_minus_utc) >= 0) {
            return tai_minus_utc + tt_minus_tai;
        }
    }
    // The decimal year, counted in Gregorian years from 2000 January 1.0.
    return espenak_meeus(2000.0 + (utc - 2451544.5) / 365.2425);
}

double tt_of_utc(double utc) { return utc + tt_minus_utc(utc) / ERFA_DAYSEC; }

bool ends_with_leap_second(int year, int month, int day) {
    double zero = 0.0, day_jd = 0.0;
    if (year < 1972 || eraCal2jd(year, month, day, &zero, &day_jd) != 0) return false;
    int next_year = 0, next_month = 0, next_day = 0;
    double fraction = 0.0;
    if (eraJd2cal(zero, day_jd + 1.0, &next_year, &next_month, &next_day, &fraction) != 0) {
        return false;
    }
    double before = 0.0, after = 0.0;
    if (eraDat(year, month, day, 0.0, &before) < 0 ||
        eraDat(next_year, next_month, next_day, 0.0, &after) < 0) {
        return false;
    }
    return after - before == 1.0;
}

}  // namespace astro::precise
