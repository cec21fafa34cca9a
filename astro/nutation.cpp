// The true equator and equinox of date, by the IAU 2006 precession and the IAU 2000B
// nutation. The full IAU 2000A series (eraNut06a: 1,365 terms) cost some 36 us a date, two
// thirds of an apparent table's time; 2000B keeps the 77 largest lunisolar terms and stands
// for the planetary ones by a fixed offset, which holds it within a few milliarcseconds of
// 2000A for the centuries about J2000 (the places are written to 36 mas at best).
#include <erfa.h>
#include <erfam.h>

#include "astro/nutation.hpp"

namespace astro::detail {
namespace {

// ERFA takes a Julian day in two parts; splitting at MJD 0 keeps the fraction exact.
constexpr double mjd_zero = ERFA_DJM0;
// The IAU 2006 adjustments of the IAU 2000 nutation to the P03 precession (Wallace and
// Capitaine 2006), as eraNut06a applies them: the change of the J2 rate, per Julian century
// of TT, and the scale of the nutation in longitude.
constexpr double j2_rate = -2.7774e-6;
constexpr double longitude_scale = 0.4697e-6;

}  // namespace

void true_equator_rotation(double tt, double rotation[3][3]) {
    const double centuries = (tt - ERFA_DJ00) / ERFA_DJC;
    double dpsi = 0, deps = 0;
    eraNut00b(mjd_zero, tt - mjd_zero, &dpsi, &deps);
    const double fj2 = j2_rate * centuries;
    dpsi += dpsi * (longitude_scale + fj2);
    deps += deps * fj2;
    double gamma = 0, phi = 0, psi = 0, epsilon = 0;
    eraPfw06(mjd_zero, tt - mjd_zero, &gamma, &phi, &psi, &epsilon);
    eraFw2m(gamma, phi, psi + dpsi, epsilon + deps, rotation);
}

}  // namespace astro::detail
