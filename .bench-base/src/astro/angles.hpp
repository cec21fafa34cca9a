// astro/angles.hpp - private to the library: the angle conversions and the time argument
// the library's routines share. Not installed; astro/astro.hpp is the one public header.
#pragma once

namespace astro::detail {

inline constexpr double pi = 3.14159265358979323846264338327950288;

// Degrees to radians and back, multiplying first and dividing after, as the formulae of
// this method were computed.
inline double radians(double degrees) { return degrees * pi / 180.0; }
inline double degrees(double radians) { return radians * 180.0 / pi; }

// A cosine computed from rounded sides, brought into [-1, 1] for acos; what
// fmax(-1, fmin(1, x)) gives, NaN (taken as 1) included, without the two calls.
inline double clamped_cosine(double x) {
    if (x != x || x > 1.0) return 1.0;
    return x < -1.0 ? -1.0 : x;
}

inline constexpr double degrees_per_turn = 360.0;
inline constexpr double degrees_per_hour = 15.0;  // of right ascension
inline constexpr double days_per_julian_year = 365.25;
inline constexpr double days_per_julian_century = 36525.0;
// JD 2415020.0, 1900 January 0.5: the origin of the polynomials in time.
inline constexpr double polynomial_epoch_jd = 2415020.0;

// The mean daily motion (degrees per day) of a period in years of 365.25 days.
inline double mean_motion_of_period(double period_years) {
    return degrees_per_turn / (period_years * days_per_julian_year);
}

// The quadrant rule of a right ascension: the arctangent of y / x (`principal`, within a
// quarter turn either side of 0) knows only half a turn; the sign of the sine (of y) and of
// the arctangent itself put it into its quadrant, from 0 to a whole turn, in the unit whose
// half turn is given (180 degrees, pi radians). (s1 + s2) times a quarter turn is exactly
// 0 or a half turn, in either unit.
inline double in_quadrant(double principal, bool sine_not_negative, double half_turn) {
    const double s1 = sine_not_negative ? 1.0 : -1.0;
    const double s2 = principal >= 0.0 ? 1.0 : -1.0;
    return principal + half_turn - (s1 + s2) * (half_turn / 2.0);
}

// Julian centuries from 1900 January 0.5, the argument of the Sun's and the obliquity's
// polynomials.
inline double centuries_since_1900(double jd) {
    return (jd - polynomial_epoch_jd) / days_per_julian_century;
}

}  // namespace astro::detail
