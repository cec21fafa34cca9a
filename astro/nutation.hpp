// astro/nutation.hpp - private to the library: the rotation from the ICRF to the true
// equator and equinox of date that the precise model's apparent places and the observer's
// orientation take.
#pragma once

namespace astro::detail {

// The bias-precession-nutation matrix at tt (JD, TT), row by row, ICRF to the true equator
// and equinox of date: the IAU 2006 precession (eraPfw06's Fukushima-Williams angles) with
// the IAU 2000B nutation (eraNut00b), adjusted to the 2006 precession as eraNut06a adjusts
// IAU 2000A, combined by eraFw2m: eraPnm06a with its nutation series cut to 2000B's 77
// lunisolar terms. Within 2.4 mas of eraPnm06a over 1995-2050 and 2.7 mas over 1900-2100
// (tests/astro/precise_test.cpp), for a fifteenth of its cost. No range checks.
void true_equator_rotation(double tt, double rotation[3][3]);

}  // namespace astro::detail
