// The Sun's geocentric place from the classical low-precision solar theory: mean longitude
// and mean anomaly as polynomials in time, the equation of the centre of the Earth's orbit,
// aberration and the principal nutation term, and the largest periodic perturbations by the
// Moon, Venus and Jupiter (in longitude and in the radius vector).

#include <cmath>

#include "astro/angles.hpp"
#include "astro/astro.hpp"

namespace astro {
using detail::pi;
using detail::radians;

SunVector sun_coordinates(double jd) {
    const double t = detail::centuries_since_1900(jd);
    const double t2 = t * t;
    const double t3 = t2 * t;

    // Mean elements (degrees; the eccentricity of the Earth's orbit dimensionless). None is
    // reduced to one turn: the trigonometric functions get the full angle.
    const double mean_longitude = 279.69668 + 36000.76892 * t + 0.0003025 * t2;
    const double mean_anomaly = 358.47583 + 35999.04975 * t - 0.00015 * t2 - 3.3e-06 * t3;
    const double eccentricity = 0.01675104 - 4.18e-05 * t - 1.26e-07 * t2;

    // Equation of the centre: true minus mean anomaly, as a series in the mean anomaly.
    const double m = radians(mean_anomaly);
    const double centre = (1.91946 - 0.004789 * t - 1.4e-05 * t2) * std::sin(m) +
                          (0.020094 - 0.0001 * t) * std::sin(2.0 * m) +
                          0.000293 * std::sin(3.0 * m);
    const double true_longitude = mean_longitude + centre;
    const double true_anomaly = mean_anomaly + centre;

    // Radius vector of the ellipse (AU); 1.0000002 is the semi-major axis of the Earth's orbit.
    double radius = 1.0000002 * (1.0 - eccentricity * eccentricity) /
                    (1.0 + eccentricity * std::cos(radians(true_anomaly)));

    // Apparent longitude: aberration (-20.5") and nutation in longitude, driven by the
    // longitude of the Moon's ascending node.
    const double node = 259.18 - 1934.142 * t;
    double longitude = true_longitude - 0.00569 - 0.00479 * std::sin(radians(node));

    // Periodic perturbations of the Earth-Moon system: A4 is the Moon's own term (the Earth
    // swings about the common centre of mass), the others come from the planets, A5 being a
    // term of very long period. Longitude and radius terms are added one by one, in turn.
    const double a1 = radians(153.23 + 22518.7541 * t);
    const double a2 = radians(216.57 + 45037.5082 * t);
    const double a3 = radians(312.69 + 32964.3577 * t);
    const double a4 = radians(350.74 + 445267.1142 * t - 0.00144 * t2);
    const double a5 = radians(231.19 + 20.2 * t);
    const double a6 = radians(353.4 + 65928.7155 * t);
    longitude = longitude + 0.00134 * std::cos(a1);
    longitude = longitude + 0.00154 * std::cos(a2);
    longitude = longitude + 0.002 * std::cos(a3);
    longitude = longitude + 0.00179 * std::sin(a4);
    longitude = longitude + 0.00178 * std::sin(a5);
    radius = radius + 5.43e-06 * std::sin(a1);
    radius = radius + 1.575e-05 * std::sin(a2);
    radius = radius + 1.627e-05 * std::sin(a3);
    radius = radius + 3.076e-05 * std::cos(a4);
    radius = radius + 9.27e-06 * std::sin(a6);

    // Obliquity of the ecliptic of date with its nutation term.
    const double obliquity = 23.452294 - 0.0130125 * t - 1.64e-06 * t2 + 5.03e-07 * t3 +
                             0.00256 * std::cos(radians(node));

    // Ecliptic (longitude, latitude 0) to equatorial: the direction of the Sun on the equator
    // is (cos lambda, cos eps sin lambda), and its sine of declination is sin eps sin lambda.
    const double lambda = radians(longitude);
    const double eps = radians(obliquity);
    const double sin_lambda = std::sin(lambda);
    const double cos_lambda = std::cos(lambda);
    const double towards_6h = std::cos(eps) * sin_lambda;

    const double sin_dec = std::sin(eps) * sin_lambda;
    const double dec = std::atan(sin_dec / std::sqrt(1.0 - sin_dec * sin_dec));
    // The sine and cosine of the declination as one pair, for the quadrant rule and for the
    // vector alike.
    const double cos_of_dec = std::cos(dec);
    const double sin_of_dec = std::sin(dec);

    // The arctangent of the quotient knows only half a turn; the signs of the sine of the
    // right ascension and of the arctangent itself put it into its quadrant, from 0 to 2 pi.
    // On the axes the quotient is not formed: the direction is read off directly.
    double ra;
    if (towards_6h == 0.0) {
        ra = cos_lambda < 0.0 ? pi : 0.0;
    } else if (cos_lambda == 0.0) {
        ra = sin_lambda > 0.0 ? pi / 2.0 : 3.0 * pi / 2.0;
    } else {
        const double ra0 = std::atan(towards_6h / cos_lambda);
        const double sin_ra = towards_6h / cos_of_dec;
        const double s1 = sin_ra >= 0.0 ? 1.0 : -1.0;
        const double s2 = ra0 >= 0.0 ? 1.0 : -1.0;
        ra = ra0 + pi - (s1 + s2) * pi / 2.0;
    }

    return SunVector{radius * std::cos(ra) * cos_of_dec, radius * std::sin(ra) * cos_of_dec,
                     radius * sin_of_dec};
}

}  // namespace astro
